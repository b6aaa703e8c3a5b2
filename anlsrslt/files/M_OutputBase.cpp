/*
 * Defines the facade's shared state, which starts with no writer, simple as the kind and zero
 * counts. Also defines a null writer that discards everything it receives; its open only zeroes
 * the counters.
 */
#include "files/M_OutputBase.h"

M_OutputBase::~M_OutputBase() = default;

void M_OutputBase::flush() {}

M_IOFormat::Type M_OutputCommon::m_outputFormat = M_IOFormat::simple;
M_OutputBase* M_OutputCommon::m_outputRep = nullptr;
int M_OutputCommon::m_informations = 0;
int M_OutputCommon::m_errors = 0;

void M_OutputCommon::init()
{
    m_informations = 0;
    m_errors = 0;
}

void M_OutputNull::open()
{
    M_OutputCommon::init();
}

void M_OutputNull::close() {}

void M_OutputNull::information(U_BPtr<M_Diagnostic> const&, bool) {}

void M_OutputNull::error(U_BPtr<M_Diagnostic> const&, bool) {}

void M_OutputNull::suppressionRecord(U_BPtr<M_SuppressionRecord> const&) {}
