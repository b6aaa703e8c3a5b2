#pragma once

// Forgets every client that report code registered with the readers (the record handlers of
// the metric-file reader and the clients of the source, diagnostic, symbol, define, metric,
// relation, allocation and control-graph readers), so that the next set-up starts as a fresh
// run does. What the run has read (the model, the suppression register, the diagnostics
// delivered) stays.
void P_resetReaderClients();
