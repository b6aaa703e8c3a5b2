#pragma once

class P_Alloc;
class P_ControlGraph;
class P_Define;
class P_Diagnostic;
class P_Source;
class P_SuppressionRecord;

// Function objects that hold the values of one notification and call one registered callback
// with them; the readers apply one to every callback of a registry in turn.

namespace P_AllocClient {
using Function = void (*)(P_Alloc*);

class notifyClient {
public:
    explicit notifyClient(P_Alloc* alloc) : m_alloc(alloc) {}
    void operator()(Function function) const { function(m_alloc); }

private:
    P_Alloc* m_alloc;
};
}  // namespace P_AllocClient

namespace P_ControlGraphClient {
using Function = void (*)(P_ControlGraph*);

class notifyClient {
public:
    explicit notifyClient(P_ControlGraph* graph) : m_graph(graph) {}
    void operator()(Function function) const { function(m_graph); }

private:
    P_ControlGraph* m_graph;
};
}  // namespace P_ControlGraphClient

namespace P_SourceClient {
using Function = bool (*)(P_Source*);

class notifyClient {
public:
    explicit notifyClient(P_Source* source) : m_source(source) {}
    bool operator()(Function function) const { return function(m_source); }

private:
    P_Source* m_source;
};
}  // namespace P_SourceClient

namespace P_NoArgClient {
using Function = void (*)();

struct notifyClient {
    void operator()(Function function) const { function(); }
};

struct notifyCppClientFn {
    void operator()(Function function) { function(); }
};
}  // namespace P_NoArgClient

namespace P_SuppressionRecordClient {
using Function = void (*)(P_SuppressionRecord*);
using RecordFunction = void (*)(P_SuppressionRecord*, P_Diagnostic*);

class notifyClient {
public:
    explicit notifyClient(P_SuppressionRecord* record) : m_record(record) {}
    void operator()(Function function) const { function(m_record); }

private:
    P_SuppressionRecord* m_record;
};

// The record, then the diagnostic it suppresses.
class notifyClientRecord {
public:
    notifyClientRecord(P_SuppressionRecord* record, P_Diagnostic* diagnostic)
        : m_record(record), m_diagnostic(diagnostic)
    {
    }
    void operator()(RecordFunction function) const { function(m_record, m_diagnostic); }

private:
    P_SuppressionRecord* m_record;
    P_Diagnostic* m_diagnostic;
};
}  // namespace P_SuppressionRecordClient

// A class or function metric callback with the name it was registered under (the pointer as
// given).
struct P_MetricClient {
    using Function = void (*)(P_Define*, char const*);

    P_MetricClient(char const* name, Function function) : m_name(name), m_function(function) {}

    char const* m_name;
    Function m_function;
};
