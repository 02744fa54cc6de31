#pragma once

namespace fw {

// The program's entry after the backend is ready: runs the application
// object's start-up and returns the process exit code.
int AppMain();

}  // namespace fw
