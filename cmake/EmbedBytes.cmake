# cmake -DINPUT=file -DOUTPUT=source.cpp -P EmbedBytes.cmake
# Writes a C++ source that defines the bytes of INPUT as
#   extern "C" const unsigned char polykurv_res_begin[];
#   extern "C" const std::uint32_t polykurv_res_size;
# for targets whose assembler cannot include a binary file (WebAssembly).
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT}.tmp "// Generated from ${INPUT} by EmbedBytes.cmake.
#include <cstdint>

extern \"C\" {
alignas(4) extern const unsigned char polykurv_res_begin[] = {
${bytes}};
extern const std::uint32_t polykurv_res_size = ${size};
}
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
