#pragma once

#include "M_Diagnostic.h"
#include "M_IOFormat.h"
#include "M_SuppressionRecord.h"

// A diagnostic writer of the output facade. hidden says that the facade found the diagnostic
// hidden by a pragma or, when asked, by coming from a macro expansion.
class M_OutputBase {
public:
    virtual void close() = 0;
    // Hands what is buffered to the file, so that a reader of the file sees it; the writer's
    // exception when it cannot. Writers without a buffer of their own do nothing.
    virtual void flush();
    virtual void information(U_BPtr<M_Diagnostic> const& diagnostic, bool hidden) = 0;
    virtual void error(U_BPtr<M_Diagnostic> const& diagnostic, bool hidden) = 0;
    virtual void suppressionRecord(U_BPtr<M_SuppressionRecord> const& record) = 0;
    virtual ~M_OutputBase();
};

// The facade's process-wide state: the current writer, the kind opened last and what has been
// routed since.
class M_OutputCommon {
public:
    static void init();

    static M_IOFormat::Type m_outputFormat;
    static M_OutputBase* m_outputRep;
    static int m_informations;
    static int m_errors;
};

class M_OutputNull : public M_OutputBase {
public:
    void open();
    void close() override;
    void information(U_BPtr<M_Diagnostic> const& diagnostic, bool hidden) override;
    void error(U_BPtr<M_Diagnostic> const& diagnostic, bool hidden) override;
    void suppressionRecord(U_BPtr<M_SuppressionRecord> const& record) override;
};
