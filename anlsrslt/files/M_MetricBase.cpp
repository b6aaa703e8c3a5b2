#include "M_MetricBase.h"

// Derived writers call these first in their own open and append; they do nothing.
void M_MetricBase::open(KX_String const&) {}

void M_MetricBase::append(KX_String const&) {}

M_MetricBase::~M_MetricBase() = default;
