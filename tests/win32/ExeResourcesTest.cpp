// The resources as Windows itself finds them in the built executable: the
// program is loaded as a data file and read through the system's own resource
// and version functions, not through the framework's readers.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

// The executable's name is appended to this test's own directory, cut after the last backslash or
// slash; with neither, find_last_of gives npos, npos + 1 wraps to 0, and only the name is left.
std::string ExeNextToTest() {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string self(path, length);
  return self.substr(0, self.find_last_of("\\/") + 1) + POLYKURV_EXE_NAME;
}

class ExeResources : public ::testing::Test {
 protected:
  void SetUp() override {
    m_path = ExeNextToTest();
    // As a data file the executable is mapped without running any of its code, and the resource
    // functions below take this handle as its module.
    m_module = LoadLibraryExA(m_path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(m_module, nullptr) << m_path;
  }
  // GoogleTest runs TearDown even when the assertion in SetUp failed, so the handle may still be
  // null here.
  void TearDown() override {
    if (m_module != nullptr) {
      FreeLibrary(m_module);
    }
  }

  std::string m_path;
  HMODULE m_module = nullptr;
};

TEST_F(ExeResources, StringsDialogsAndIcon) {
  struct Case {
    UINT id;
    const char* text;
  };
  const Case strings[] = {{101, "Inf&o \374ber Polykurv..."},
                          {104, "&Polynom..."},
                          {61474, "Eine ben\366tigte Ressource ist nicht verf\374gbar."},
                          {61703, "Die Hilfe konnte nicht aufgerufen werden."}};
  for (const Case& c : strings) {
    SCOPED_TRACE(c.id);
    // Wide strings, so the check does not depend on the ANSI code page.
    wchar_t buffer[128] = {};
    // LoadStringW returns the count of characters copied, without the terminating zero, and 0 when
    // the id is missing, which leaves bytes empty and fails the check.
    const int length = LoadStringW(m_module, c.id, buffer, 128);
    std::string bytes;
    for (int i = 0; i < length; ++i) {
      // Each UTF-16 unit up to 0xFF becomes the one byte of the same value, so an escape such as
      // \374 in the expected text compares against the unit 0xFC; any other unit becomes '?' and
      // fails.
      bytes.push_back(static_cast<char>(buffer[i] <= 0xFF ? buffer[i] : '?'));
    }
    EXPECT_EQ(bytes, c.text);
  }
  for (const int dialog : {100, 102, 103}) {
    SCOPED_TRACE(dialog);
    // Only the German language id is asked for, so a dialog present in another language alone is
    // not found.
    const HRSRC found = FindResourceExA(m_module, MAKEINTRESOURCEA(5), MAKEINTRESOURCEA(dialog),
                                        static_cast<WORD>(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN)));
    EXPECT_NE(found, nullptr);
  }
  EXPECT_NE(FindResourceA(m_module, MAKEINTRESOURCEA(128), MAKEINTRESOURCEA(14)), nullptr);
  // Both sizes are loaded from the same id, so the icon must load at 32 and at 16 pixels.
  EXPECT_NE(LoadImageA(m_module, MAKEINTRESOURCEA(128), IMAGE_ICON, 32, 32, 0), nullptr);
  EXPECT_NE(LoadImageA(m_module, MAKEINTRESOURCEA(128), IMAGE_ICON, 16, 16, 0), nullptr);
}

// The application manifest Windows reads when it starts the program.
TEST_F(ExeResources, Manifest) {
  const HRSRC found = FindResourceA(m_module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
  ASSERT_NE(found, nullptr);
  const HGLOBAL loaded = LoadResource(m_module, found);
  ASSERT_NE(loaded, nullptr);
  // The resource carries no terminating zero, so the string takes its length from SizeofResource.
  const std::string manifest(static_cast<const char*>(LockResource(loaded)), SizeofResource(m_module, found));
  const char* required[] = {// Vista, 7, 8, 8.1, 10 and 11.
                            "{e2011457-1546-43c5-a5fe-008deee3d3f0}",
                            "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
                            "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
                            "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
                            "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
                            ">true</gdiScaling>",
                            "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
                            "level=\"asInvoker\""};
  for (const char* text : required) {
    SCOPED_TRACE(text);
    EXPECT_NE(manifest.find(text), std::string::npos);
  }
  // The program keeps its 96-dpi coordinates and lets Windows scale it.
  EXPECT_EQ(manifest.find("dpiAware"), std::string::npos);
}

TEST_F(ExeResources, VersionBlock) {
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeA(m_path.c_str(), &handle);
  ASSERT_GT(size, 0u);
  std::vector<char> block(size);
  ASSERT_TRUE(GetFileVersionInfoA(m_path.c_str(), 0, size, block.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixedLength = 0;
  // The root path "\\" gives the fixed block; its high words hold the first and third numbers, so
  // 0x00010000 and 0x00000001 together read 1, 0, 0, 1, as the FileVersion string below does.
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &fixedLength));
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0x00000001u);
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwProductVersionLS, 0x00000001u);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
  EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));

  WORD* translation = nullptr;
  UINT translationLength = 0;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                             &translationLength));
  // One language and code page pair is two WORDs, 4 bytes, so exactly one translation is allowed.
  ASSERT_EQ(translationLength, 4u);
  EXPECT_EQ(translation[0], 0x0407);
  EXPECT_EQ(translation[1], 0x04B0);

  struct Case {
    const char* name;
    const char* value;
  };
  const Case values[] = {{"CompanyName", ""},
                         {"FileDescription", "MFC-Anwendung Polykurv"},
                         {"FileVersion", "1, 0, 0, 1"},
                         {"InternalName", "Polykurv"},
                         {"LegalTrademarks", ""},
                         {"OriginalFilename", "Polykurv.EXE"},
                         {"ProductName", "Anwendung Polykurv"},
                         {"ProductVersion", "1, 0, 0, 1"}};
  for (const Case& c : values) {
    SCOPED_TRACE(c.name);
    // The key's hex part repeats the translation checked above, high word first.
    const std::string key = std::string("\\StringFileInfo\\040704B0\\") + c.name;
    char* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), key.c_str(), reinterpret_cast<void**>(&value), &length));
    // An empty value may come back with length 0, and its pointer is then not read.
    EXPECT_STREQ(length > 0 ? value : "", c.value);
  }
}

}  // namespace
