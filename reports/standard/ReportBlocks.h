#pragma once

class OutputFormat;

// The sections of the four reports, each block written when the report type is non-specific or
// names its report; the marshaller calls them in this order.
namespace ReportBlocks {

void writeCodeReview(OutputFormat* out);
void writeCompliance(OutputFormat* out, unsigned headerLines);
void writeQuality(OutputFormat* out);
void writeSuppression(OutputFormat* out);

}  // namespace ReportBlocks
