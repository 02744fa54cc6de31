// The seam's default behaviour, for the backends that have nothing better.
#include "Backend.h"

namespace fw {

namespace {

struct DescriptionOnly {};

}  // namespace

BOOL Backend::IsIconic(HWND /*window*/) { return FALSE; }

std::unique_ptr<Device> Backend::BeginPaint(HWND window) { return ClientDevice(window); }

HGDIOBJ Backend::CreatePen(const PenDesc& /*pen*/) { return reinterpret_cast<HGDIOBJ>(new DescriptionOnly{}); }

HGDIOBJ Backend::CreateBrush(const BrushDesc& /*brush*/) { return reinterpret_cast<HGDIOBJ>(new DescriptionOnly{}); }

HGDIOBJ Backend::CreateFont(const LOGFONT& /*font*/) { return reinterpret_cast<HGDIOBJ>(new DescriptionOnly{}); }

void Backend::DeleteObject(HGDIOBJ object) { delete reinterpret_cast<DescriptionOnly*>(object); }

int Backend::ScreenDeviceCaps(int index) { return index == LOGPIXELSX || index == LOGPIXELSY ? 96 : 0; }

BOOL Backend::CallHelpEngine(HWND /*window*/, const char* /*helpFile*/, UINT /*command*/, DWORD_PTR /*data*/) {
  return FALSE;
}

}  // namespace fw
