#pragma once

#include <string>

// Result sets of many templates, as the analyser would leave them for one header: the test that
// keeps the listing linear checks tessamor's sections on them, the benchmark times the run.
namespace manytemplates {

struct TemplateSet {
    std::string source;   // the header's text
    std::string records;  // the metric records of a source that includes it
};

// Templates f0, f1, ... each defined on its own line and instantiated for types T0, T1, ...
TemplateSet functionTemplates(std::string const& header, int templates, int instances);

// Class templates C0, C1, ... each on its own line, then objects v<i>_<k> of type C<i><int>, one a
// line after the templates.
TemplateSet classTemplatesWithObjects(std::string const& header, int templates, int objects);

}  // namespace manytemplates
