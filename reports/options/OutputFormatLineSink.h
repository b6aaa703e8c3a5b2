#pragma once

#include "reports/options/PersonSettingsListing.h"
#include "reports/writer/OutputFormat.h"

// The settings listing written as a verbatim block of the report writer.
using OutputFormatLineSink = VerbatimLineSink<OutputFormat>;
