#!/usr/bin/env bash
# Checks that an installed Linux program carries Debian's hardening, in the
# facts of its ELF file:  check-hardening.sh PROGRAM
# A position-independent executable, relocations read-only after start-up
# with every symbol bound at once, no executable stack, the stack protector,
# and fortified library functions.
set -euo pipefail
program=$1
export LC_ALL=C
status=0
fail() {
  echo "$program: $*" >&2
  status=1
}
readelf -h "$program" | grep -q 'Type:[[:space:]]*DYN' || fail "not a position-independent executable"
dynamic=$(readelf -d "$program")
grep -q 'FLAGS_1).*PIE' <<<"$dynamic" || fail "no PIE flag"
grep -Eq 'FLAGS\).*BIND_NOW|FLAGS_1\).*NOW' <<<"$dynamic" || fail "symbols are bound lazily (no -z now)"
segments=$(readelf -lW "$program")
grep -q 'GNU_RELRO' <<<"$segments" || fail "no read-only relocations (no -z relro)"
grep -Eq 'GNU_STACK.* RW ' <<<"$segments" || fail "the stack is executable or unmarked"
symbols=$(readelf --dyn-syms -W "$program")
grep -q '__stack_chk_fail' <<<"$symbols" || fail "no stack protector"
grep -Eq '__[a-z]+_chk@' <<<"$symbols" || fail "no fortified functions"
exit $status
