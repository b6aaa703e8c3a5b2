/*
 * Forwards every metric record to one writer, which all calls share through the static
 * m_metricRep. open, append and their brix, null and simple forms replace that writer and choose
 * its kind by format; a format that is neither brix nor null becomes a brix writer on "-". Record
 * calls that carry a location or entity first drop records in suppressed files. Like the rest,
 * they then drop every record while the metrics option is off or no writer exists. So records sent
 * before any open or append are lost, and flush and close act on whichever writer is current.
 */
#include "M_Metric.h"

#include <memory>
#include <utility>

#include "MI_Entities.h"
#include "M_MetricBrix.h"
#include "M_MetricNull.h"
#include "foundation/U_Location.h"
#include "frame/C_MainSourceFiles.h"
#include "frame/KX_Filename.h"
#include "options/C_Options.h"

// Null until the first open or append; each replacement deletes the previous writer.
M_MetricBase* M_MetricCommon::m_metricRep = nullptr;

namespace {

// The option is read once, by the first record call that gets past its suppression test, so
// that it is not looked up for every record.
bool metricsOn()
{
    // A function-local static, set on the first call, so a later change of the option is not seen.
    static bool const on = static_cast<bool>(C_getArgMetrics());
    return on;
}

// Both suppressed overloads defer to C_isSuppressedFile.
bool suppressed(U_Location const& location)
{
    return C_isSuppressedFile(location);
}

// Wrapped in KX_Filename so both overloads reach the same test.
bool suppressed(U_Filename const& file)
{
    return C_isSuppressedFile(KX_Filename(file));
}

// The writer a record call goes to: none while the metric output is off.
M_MetricBase* recordWriter(M_MetricBase* current)
{
    // Null here turns a record call into nothing even while a writer is open, so a writer can
    // exist and receive no record.
    return metricsOn() ? current : nullptr;
}

KX_String standardOutputName()
{
    // The name that every fallback path and simple path passes to the brix writer.
    return KX_String::create(U_String("-"));
}

// Replaces the current writer: the old one is closed, then deleted, before the new one opens
// its output. When that opening throws, the new writer stays current without an output.
template <class Writer, class Open>
void replaceWriter(M_MetricBase*& current, Open open)
{
    // Example: a brix writer is current and open_null runs; the brix writer is closed and deleted,
    // then the null writer becomes current before its open.
    if (current != nullptr) {
        // Deleted even when closing fails, so that no closed writer stays current.
        std::unique_ptr<M_MetricBase> const old(std::exchange(current, nullptr));
        // current is already null here, so a throwing close leaves no writer at all and the new
        // one is never made.
        old->close();
    }
    Writer* const writer = new Writer;
    current = writer;
    open(*writer);
}

}  // namespace

void M_Metric::open(KX_String const& name, M_Format format)
{
    // Any other format ignores name and writes brix to "-".
    if (format == brixFormat)
        open_brix(name);
    else if (format == nullFormat)
        open_null(name);
    else
        open_brix(standardOutputName());
}

void M_Metric::append(KX_String const& name, KX_String const& directory, M_Format format)
{
    // directory reaches only the brix writer; the null writer gets the name alone.
    if (format == brixFormat)
        append_brix(name, directory);
    else if (format == nullFormat)
        append_null(name);
    else
        append_brix(standardOutputName());
}

// Same dispatch as above, without a directory.
void M_Metric::append(KX_String const& name, M_Format format)
{
    if (format == brixFormat)
        append_brix(name);
    else if (format == nullFormat)
        append_null(name);
    else
        append_brix(standardOutputName());
}

void M_Metric::open_brix(KX_String const& name)
{
    replaceWriter<M_MetricBrix>(m_metricRep, [&](M_MetricBrix& writer) { writer.open(name); });
}

void M_Metric::append_brix(KX_String const& name)
{
    // open and append differ only in the writer method called; the replacement step is the same.
    replaceWriter<M_MetricBrix>(m_metricRep, [&](M_MetricBrix& writer) { writer.append(name); });
}

void M_Metric::append_brix(KX_String const& name, KX_String const& directory)
{
    replaceWriter<M_MetricBrix>(m_metricRep,
                                [&](M_MetricBrix& writer) { writer.append(name, directory); });
}

void M_Metric::open_null(KX_String const& name)
{
    replaceWriter<M_MetricNull>(m_metricRep, [&](M_MetricNull& writer) { writer.open(name); });
}

void M_Metric::append_null(KX_String const& name)
{
    replaceWriter<M_MetricNull>(m_metricRep, [&](M_MetricNull& writer) { writer.append(name); });
}

// The name is not used; the simple forms are brix on "-".
void M_Metric::open_simple(KX_String const&)
{
    open_brix(standardOutputName());
}

void M_Metric::append_simple(KX_String const&)
{
    append_brix(standardOutputName());
}

// A writer whose flush failed is closed at once, quietly, so that the failure is reported once,
// by the flush.
void M_Metric::flush()
{
    // No writer means nothing to flush and no failure.
    if (m_metricRep == nullptr)
        return;
    try {
        m_metricRep->flush();
    } catch (...) {
        try {
            // Its own failure is swallowed, so the flush's exception is the one rethrown.
            m_metricRep->close();
        } catch (...) {
        }
        throw;
    }
}

void M_Metric::close()
{
    // The closed writer stays current until the next open or append deletes it, and record calls
    // made with the option on still reach it.
    if (m_metricRep != nullptr)
        m_metricRep->close();
}

void M_Metric::literalMetric(MI_LiteralBase const& literal, MI_Type const& type)
{
    // Records without a location go straight to the option test, and suppressed files never filter
    // them.
    if (M_MetricBase* const writer = recordWriter(m_metricRep))
        writer->literalMetric(literal, type);
}

void M_Metric::supMessages(U_String const& tag, U_String const& messages)
{
    if (M_MetricBase* const writer = recordWriter(m_metricRep))
        writer->supMessages(tag, messages);
}

void M_Metric::supLocationLineRange(U_String const& tag, U_Filename const& file,
                                    U_String const& lineRange)
{
    if (M_MetricBase* const writer = recordWriter(m_metricRep))
        writer->supLocationLineRange(tag, file, lineRange);
}

void M_Metric::supLocationFilename(U_String const& tag, U_Filename const& file)
{
    if (M_MetricBase* const writer = recordWriter(m_metricRep))
        writer->supLocationFilename(tag, file);
}

void M_Metric::supLocation(U_String const& tag, U_Location const& location)
{
    if (M_MetricBase* const writer = recordWriter(m_metricRep))
        writer->supLocation(tag, location);
}

void M_Metric::pragma(U_Location const& location, U_String const& text)
{
    if (M_MetricBase* const writer = recordWriter(m_metricRep))
        writer->pragma(location, text);
}

void M_Metric::functionThrows(MI_Function const& function, MI_Type const& type)
{
    if (M_MetricBase* const writer = recordWriter(m_metricRep))
        writer->functionThrows(function, type);
}

void M_Metric::functionThrows(MI_Function const& function, MI_Function const& other,
                              MI_TypeList const& types)
{
    if (M_MetricBase* const writer = recordWriter(m_metricRep))
        writer->functionThrows(function, other, types);
}

void M_Metric::functionExceptionSpec(MI_Function const& function, MI_TypeList const& types)
{
    if (M_MetricBase* const writer = recordWriter(m_metricRep))
        writer->functionExceptionSpec(function, types);
}

void M_Metric::allocation(MI_Object const& object, DynamicMemoryType method,
                          U_Location const& location)
{
    if (M_MetricBase* const writer = recordWriter(m_metricRep))
        writer->allocation(object, method, location);
}

// The three overloads pass lines as a list, as a range from and to, or as a function; none is
// filtered by file.
void M_Metric::functionStructure(std::vector<int> const& lines)
{
    if (M_MetricBase* const writer = recordWriter(m_metricRep))
        writer->functionStructure(lines);
}

void M_Metric::functionStructure(int from, int to)
{
    if (M_MetricBase* const writer = recordWriter(m_metricRep))
        writer->functionStructure(from, to);
}

void M_Metric::functionStructure(MI_Function const& function)
{
    if (M_MetricBase* const writer = recordWriter(m_metricRep))
        writer->functionStructure(function);
}

void M_Metric::relation(U_Location const& location, M_Relationship kind, U_String const& subject,
                        U_String const& object, unsigned int flags)
{
    if (M_MetricBase* const writer = recordWriter(m_metricRep))
        writer->relation(location, kind, subject, object, flags);
}

void M_Metric::projectMetric(char const* name, KX_Filename const& file, int value)
{
    // Takes a KX_Filename but, unlike fileMetric, runs no suppression test.
    if (M_MetricBase* const writer = recordWriter(m_metricRep))
        writer->projectMetric(name, file, value);
}

void M_Metric::defineObjectMacro(U_Location const& location, U_Identifier const& name,
                                 DeclarationType kind)
{
    // The suppression test runs before the option is read, so a run whose records all fall in
    // suppressed files never reads the option.
    if (suppressed(location))
        return;
    if (M_MetricBase* const writer = recordWriter(m_metricRep))
        writer->defineObjectMacro(location, name, kind);
}

void M_Metric::defineFunctionMacro(U_Location const& location, U_Identifier const& name,
                                   DeclarationType kind)
{
    if (suppressed(location))
        return;
    if (M_MetricBase* const writer = recordWriter(m_metricRep))
        writer->defineFunctionMacro(location, name, kind);
}

void M_Metric::defineLabel(U_Location const& location, U_Identifier const& name,
                           DeclarationType kind)
{
    if (suppressed(location))
        return;
    if (M_MetricBase* const writer = recordWriter(m_metricRep))
        writer->defineLabel(location, name, kind);
}

void M_Metric::extReference(U_Location const& location, M_ExtReference kind,
                            U_String const& subject, U_String const& object)
{
    if (suppressed(location))
        return;
    if (M_MetricBase* const writer = recordWriter(m_metricRep))
        writer->extReference(location, kind, subject, object);
}

void M_Metric::extReference(U_Location const& location, M_ExtReference kind,
                            U_String const& subject)
{
    if (suppressed(location))
        return;
    if (M_MetricBase* const writer = recordWriter(m_metricRep))
        writer->extReference(location, kind, subject, U_String());
}

void M_Metric::defineEnumerator(MI_Enumerator const& entity, DeclarationType kind)
{
    // Entity records are filtered by the entity's own location.
    if (suppressed(entity.getLocation()))
        return;
    if (M_MetricBase* const writer = recordWriter(m_metricRep))
        writer->defineEnumerator(entity, kind);
}

void M_Metric::defineBitfield(MI_Bitfield const& entity, DeclarationType kind)
{
    if (suppressed(entity.getLocation()))
        return;
    if (M_MetricBase* const writer = recordWriter(m_metricRep))
        writer->defineBitfield(entity, kind);
}

void M_Metric::defineObject(MI_Object const& entity, DeclarationType kind)
{
    if (suppressed(entity.getLocation()))
        return;
    if (M_MetricBase* const writer = recordWriter(m_metricRep))
        writer->defineObject(entity, kind);
}

void M_Metric::defineFunction(MI_Function const& entity, DeclarationType kind)
{
    if (suppressed(entity.getLocation()))
        return;
    if (M_MetricBase* const writer = recordWriter(m_metricRep))
        writer->defineFunction(entity, kind);
}

void M_Metric::defineEnum(MI_Enum const& entity, DeclarationType kind)
{
    if (suppressed(entity.getLocation()))
        return;
    if (M_MetricBase* const writer = recordWriter(m_metricRep))
        writer->defineEnum(entity, kind);
}

void M_Metric::defineTypeDef(MI_TypeDef const& entity, DeclarationType kind)
{
    if (suppressed(entity.getLocation()))
        return;
    if (M_MetricBase* const writer = recordWriter(m_metricRep))
        writer->defineTypeDef(entity, kind);
}

void M_Metric::defineClass(MI_Class const& entity, DeclarationType kind)
{
    if (suppressed(entity.getLocation()))
        return;
    if (M_MetricBase* const writer = recordWriter(m_metricRep))
        writer->defineClass(entity, kind);
}

void M_Metric::functionMetric(char const* name, MI_Function const& function, int value)
{
    if (suppressed(function.getLocation()))
        return;
    // Filtered by the function's location, as the entity definitions are.
    if (M_MetricBase* const writer = recordWriter(m_metricRep))
        writer->functionMetric(name, function, value);
}

void M_Metric::fileMetric(char const* name, U_Location const& location, float value)
{
    if (suppressed(location))
        return;
    // The writer gets only the location's file, not its line or column; the float and int
    // overloads differ only in value type.
    if (M_MetricBase* const writer = recordWriter(m_metricRep))
        writer->fileMetric(name, location.getFilename(), value);
}

void M_Metric::fileMetric(char const* name, U_Location const& location, int value)
{
    if (suppressed(location))
        return;
    if (M_MetricBase* const writer = recordWriter(m_metricRep))
        writer->fileMetric(name, location.getFilename(), value);
}

void M_Metric::classMetric(char const* name, U_Filename const& file, U_String const& className,
                           int value)
{
    // Filtered by the file itself, as no location is given.
    if (suppressed(file))
        return;
    if (M_MetricBase* const writer = recordWriter(m_metricRep))
        writer->classMetric(name, file, className, value);
}

void M_Metric::classMetric(char const* name, U_Filename const& file, U_String const& className,
                           float value)
{
    // Float twin of the overload above, with the same file test.
    if (suppressed(file))
        return;
    if (M_MetricBase* const writer = recordWriter(m_metricRep))
        writer->classMetric(name, file, className, value);
}

void M_Metric::classMetric(char const* name, U_Location const& location, U_String const& className,
                           int value)
{
    if (suppressed(location))
        return;
    // The location is tested here, then the file overload tests its file again before the option
    // test.
    classMetric(name, location.getFilename(), className, value);
}

// Example: a class located in a suppressed file sends nothing; otherwise its name and file go to
// the writer.
void M_Metric::classMetric(char const* name, MI_Class const& entity, int value)
{
    U_Location const location = entity.getLocation();
    // Location and name are fetched before the test, even for a record that is then dropped.
    U_String const className = entity.getName();
    if (suppressed(location))
        return;
    if (M_MetricBase* const writer = recordWriter(m_metricRep))
        writer->classMetric(name, location.getFilename(), className, value);
}
