/*
 * Writes the Code Review class section. For each define that is a class, it writes a divider, the
 * class name, the chosen class metrics, and one relation diagram for each relation kind turned on
 * in the Code Review options. Defines that are not classes are skipped, and the whole section sits
 * between sectionStart and sectionEnd.
 */
#include "reports/coderev/CodeRevClassSection.h"

#include "postanalysis.h"
#include "reports/coderev/CodeRev_ReportConfig.h"
#include "reports/options/ReportOptions.h"
#include "reports/writer/OutputFormat.h"

void CodeRevClassSection::writeClassSection(OutputFormat* out,
                                            std::vector<P_Define*> const& defines)
{
    out->sectionStart("Code Review Classes");
    out->main_heading_h2("Classes");
    out->initialiseDividerMarkerCounter();
    // The list is read once before the loop, since the class metrics are the same for every class.
    std::vector<U_String> const codes = ReportOptions::codeRev_getOptions().getClassMetrics();
    for (P_Define* define : defines) {
        // The qualified name serves both as the entry text and as the key that do_relation matches
        // the relations against.
        char const* const name = PI_getDefineQualName(define);
        if (!PI_isDefineClass(define))
            continue;
        out->new_line();
        out->dividerMarker(PI_getOutputString(name));
        out->classNameEntry(name);
        if (!codes.empty())
            out->codeRevMetricEntries(name, codes);
        // Not the order of the settings: base, then members by value, by pointer, by reference.
        if (ReportOptions::codeRev_getOptions().getBaseof())
            do_relation<PI_RelationBaseIterHan>(
                PI_getFirstRelationBase, PI_isRelationBaseIterEnd, PI_getRelationBaseIterNext,
                PI_getRelationBaseIterData, name, out, "is-base-of");
        // As with the base diagram, the returned flag is ignored, so a class with no member held
        // by value simply gets no diagram.
        if (ReportOptions::codeRev_getOptions().getByval())
            do_relation<PI_RelationClsMbrIterHan>(
                PI_getFirstRelationClsMbr, PI_isRelationClsMbrIterEnd, PI_getRelationClsMbrIterNext,
                PI_getRelationClsMbrIterData, name, out, "has-by-val");
        if (ReportOptions::codeRev_getOptions().getByptr())
            do_relation<PI_RelationClsMbrPtrIterHan>(
                PI_getFirstRelationClsMbrPtr, PI_isRelationClsMbrPtrIterEnd,
                PI_getRelationClsMbrPtrIterNext, PI_getRelationClsMbrPtrIterData, name, out,
                "has-by-pointer");
        if (ReportOptions::codeRev_getOptions().getByref())
            do_relation<PI_RelationClsMbrRefIterHan>(
                PI_getFirstRelationClsMbrRef, PI_isRelationClsMbrRefIterEnd,
                PI_getRelationClsMbrRefIterNext, PI_getRelationClsMbrRefIterData, name, out,
                "has-by-reference");
    }
    out->sectionEnd();
}
