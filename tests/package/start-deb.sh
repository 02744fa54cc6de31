#!/usr/bin/env bash
# Unpacks the Debian package into a scratch root, as dpkg would install it,
# and runs the end-to-end scenarios of the start and the first plot against
# the unpacked program, and the one of its accessible tree on the
# accessibility bus:  start-deb.sh DEB_DIR ROOT E2E_TESTS ATSPI_E2E_TESTS
set -euo pipefail
deb_dir=$1 root=$2 e2e_tests=$3 atspi_e2e_tests=$4
debs=("$deb_dir"/polykurv_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "start-deb: expected one package in $deb_dir" >&2
  exit 1
fi
deb=${debs[0]}

depends=$(dpkg-deb --field "$deb" Depends)
for needed in fonts-liberation libfltk1.3 libatk1.0-0 libatk-bridge2.0-0; do
  if ! grep -q "\\b$needed\\b" <<<"$depends"; then
    echo "start-deb: Depends lacks $needed: $depends" >&2
    exit 1
  fi
done

rm -rf "$root"
dpkg -x "$deb" "$root"
export POLYKURV_E2E_COMMAND="$root/usr/bin/polykurv"
"$e2e_tests" \
  --gtest_filter='E2eTest.StartsMaximisedWithTwoButtonsAndNoPlot:E2eTest.MainWindowCarriesTheApplicationId:Inputs/RechneTest.DrawsTheDefaultPlot/KeyR'
exec "$atspi_e2e_tests" --gtest_filter='AtspiTest.WindowsButtonsTextsAndTheFocus'
