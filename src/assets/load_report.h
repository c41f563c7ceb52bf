// How the loaders report a file they refuse: one line on standard error,
// "<path>: <reason>", and the reason kept for callers that want to show it.
#pragma once

inline constexpr int kLoadRefusalSize = 320;

// Reason of the most recent refusal (without the path); loaders only ever set it,
// callers clear it before a load when they want to know about that load alone.
extern char last_load_refusal[kLoadRefusalSize];
// The checker prints refusals itself; everyone else leaves this on.
extern bool report_refusals_to_stderr;

void ReportLoadRefusal(const char* path, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
void ClearLoadRefusal();
