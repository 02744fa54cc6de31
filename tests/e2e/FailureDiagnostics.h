#pragma once

// A test's first failed assertion saves the diagnostics of the running
// session (PolykurvSession::SaveDiagnostics) while the program and its
// windows are as they were when it failed: by the end of the test the
// program may have ended and its windows gone.  The session calls this, so
// that the listener is linked into every program with sessions.
void SaveDiagnosticsOfFailures();
