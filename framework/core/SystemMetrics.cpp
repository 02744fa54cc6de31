// GetSystemMetrics where the platform has none of its own: the backend's
// answer.  (On Windows the program calls the system's.)
#include "ActiveBackend.h"

int GetSystemMetrics(int index) { return fw::GetBackend().SystemMetrics(index); }
