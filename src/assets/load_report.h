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

// Runs load() with its refusal kept in last_load_refusal (empty before it) and
// not printed, for a caller that reports it in a line of its own; returns
// what load() returns.
template <typename Load>
auto LoadKeepingRefusal(Load&& load) {
    const bool report = report_refusals_to_stderr;
    report_refusals_to_stderr = false;
    ClearLoadRefusal();
    auto result = load();
    report_refusals_to_stderr = report;
    return result;
}
