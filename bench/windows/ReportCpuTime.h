// The start-up bench's children tell it their own CPU time: Wine answers
// GetProcessTimes about another process with figures that are not that
// process's own, but knows each process's own.
#pragma once

// Writes this process's user plus kernel time so far, in 100 ns units and
// as one decimal line, to the standard output handle the bench gave it;
// does nothing when there is none (started any other way).
void ReportCpuTime();
