/*
 * Builds, for one header name, the text of a header full of templates together with the metric
 * records of its definitions. Each template or object takes exactly one source line, so that every
 * record's line number matches the text. Line numbers are derived from the loop counters rather
 * than counted in the text.
 */
#include "ManyTemplates.h"

#include "support/Numbered.h"

namespace manytemplates {

TemplateSet functionTemplates(std::string const& header, int templates, int instances)
{
    TemplateSet set;
    for (int i = 0; i < templates; ++i) {
        std::string const name = xantest::numbered("f", i);
        // The place " header N I " carries N = i+1, the line the template's text takes. For
        // example, template 0 of header h.h gets " h.h 1 I ".
        std::string const place = (" " + header + " ").append(std::to_string(i + 1)).append(" I ");
        set.source += "template <class T> T " + name + "(T x) { return x; }\n";
        std::string const primary = "<DEFINE> " + name + "<@FuncTempParamT>(@FuncTempParamT)";
        set.records += primary + place + "DC OF F X i U\n" + primary + place + "DF OF F X i U\n";
        // Every instance record reuses the template's place. So 2 templates with 3 instances give
        // 2 source lines and 2 × (2 + 3) = 10 records.
        for (int k = 0; k < instances; ++k) {
            std::string const type = xantest::numbered("T", k);
            set.records +=
                "<DEFINE> " + name + "<" + type + ">(" + type + ")" + place + "DS OF F X i -\n";
        }
    }
    return set;
}

TemplateSet classTemplatesWithObjects(std::string const& header, int templates, int objects)
{
    TemplateSet set;
    for (int i = 0; i < templates; ++i) {
        std::string const name = xantest::numbered("C", i);
        std::string const define = ("<DEFINE> " + name + "<@ClassTempParamT> " + header + " ")
                                       .append(std::to_string(i + 1))
                                       .append(" N ");
        std::string const type = " TG F X {c" + name + "<@ClassTempParamT>} U\n";
        set.source += "template <class T> class " + name + " { };\n";
        set.records += define + "DC" + type + define + "DF" + type;
    }
    int line = templates;
    for (int i = 0; i < templates; ++i) {
        for (int k = 0; k < objects; ++k) {
            std::string const name = xantest::numbered("C", i);
            std::string const object = xantest::numbered(xantest::numbered("v", i) + "_", k);
            set.source += name + "<int> " + object + ";\n";
            set.records += ("<DEFINE> " + object + " " + header + " ")
                               .append(std::to_string(++line))
                               .append(" N DC OV F X {c" + name + "<int>} S\n");
        }
    }
    return set;
}

}  // namespace manytemplates
