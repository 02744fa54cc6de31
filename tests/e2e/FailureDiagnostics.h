#pragma once

// From the first call on, a test's first failed assertion saves the
// diagnostics of the running session (PolykurvSession::SaveDiagnostics)
// while the program and its windows are as they were when it failed: by the
// end of the test the program may have ended and its windows gone.
void SaveDiagnosticsOfFailures();
