#include "ExampleResults.h"

#include "M_Diagnostic.h"
#include "M_Metric.h"
#include "M_MetricBrix.h"
#include "M_Output.h"
#include "M_ResultFiles.h"
#include "foundation/U_Identifier.h"
#include "frame/C_MainSourceFiles.h"
#include "frame/KX_Filename.h"
#include "frame/KX_String.h"
#include "support/MetricEntities.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>

namespace example {

namespace {

namespace me = metricentities;

using F = Fate;

// The order here is the order in which writeResults registers the sources and writes their files;
// sources() hands the list out unchanged.
std::vector<std::string> const sourceList = {
    "src/main.cpp",    "src/shape.cpp",  "src/circle.cpp",   "src/rect.cpp",
    "src/summary.cpp", "src/stacks.cpp", "src/registry.cpp", "src/buffer.c",
    "src/checksum.c",  "src/strutil.c",  "src/config.c",     "src/list.c",
};

// The include directives of each file: (directive's marker, included header).
struct Include {
    // The including file, which may be a source or a header. locate and includes follow these rows
    // as edges of an include graph, and includes recurses without tracking visited files, so the
    // rows must not form a cycle.
    char const* file;
    char const* marker;
    char const* header;
};
// registry.h includes shape.h, so a source that includes registry.h also reaches shape.h;
// src/main.cpp reaches shape.h only this way. Each marker is the directive text, searched for in
// the including file.
std::vector<Include> const includeList = {
    {"src/main.cpp", "#include \"registry.h\"", "include/registry.h"},
    {"src/main.cpp", "#include \"stack.h\"", "include/stack.h"},
    {"src/main.cpp", "#include \"cutil.h\"", "include/cutil.h"},
    {"include/registry.h", "#include \"shape.h\"", "include/shape.h"},
    {"src/shape.cpp", "#include \"shape.h\"", "include/shape.h"},
    {"src/shape.cpp", "#include \"registry.h\"", "include/registry.h"},
    {"src/circle.cpp", "#include \"shape.h\"", "include/shape.h"},
    {"src/rect.cpp", "#include \"shape.h\"", "include/shape.h"},
    {"src/summary.cpp", "#include \"shape.h\"", "include/shape.h"},
    {"src/stacks.cpp", "#include \"stack.h\"", "include/stack.h"},
    {"src/registry.cpp", "#include \"registry.h\"", "include/registry.h"},
    {"src/buffer.c", "#include \"cutil.h\"", "include/cutil.h"},
    {"src/checksum.c", "#include \"cutil.h\"", "include/cutil.h"},
    {"src/strutil.c", "#include \"cutil.h\"", "include/cutil.h"},
    {"src/config.c", "#include \"cutil.h\"", "include/cutil.h"},
    {"src/list.c", "#include \"cutil.h\"", "include/cutil.h"},
};

// Each row gives the source whose diagnostic file takes it (null for the cross-module file), the
// file and marker the message points at, its column, its message number and its fate. A row whose
// file is a header is placed through the source's include chain, so the same header line appears
// once for each source that reaches it.
std::vector<Diagnostic> const diagnosticList = {
    {"src/main.cpp", "src/main.cpp", "static int run(", 12, 1100, F::Reported},
    {"src/main.cpp", "src/main.cpp", "numbers.push(shape->id())", 9, 8101, F::WholeLine},
    {"src/main.cpp", "src/main.cpp", "while (!numbers.empty())", 5, 4102, F::Reported},
    {"src/main.cpp", "src/main.cpp", "total = maxOf(total", 17, 3101, F::Reported},
    {"src/main.cpp", "src/main.cpp", "printf(\"%d\\n\"", 5, 7100, F::Reported},
    {"src/main.cpp", "include/stack.h", "return m_items[--m_size]", 12, 8101, F::Reported},
    {"src/main.cpp", "include/shape.h", "int id() const", 5, 6101, F::Reported},
    {"src/shape.cpp", "src/shape.cpp", "if (strcmp(kind, \"circle\")", 9, 7100, F::Range},
    {"src/shape.cpp", "src/shape.cpp", "return new geo::Circle", 16, 8100, F::Pragma},
    {"src/shape.cpp", "src/shape.cpp", "if (strcmp(kind, \"square\")", 9, 7100, F::Range},
    {"src/shape.cpp", "src/shape.cpp", "return new geo::Rect(id, 2.0, 2.0)", 16, 8100, F::Pragma},
    {"src/shape.cpp", "src/shape.cpp", "if (strcmp(kind, \"rect\")", 9, 7100, F::Reported},
    {"src/shape.cpp", "src/shape.cpp", "return new geo::Rect(id, 2.0, 3.0)", 16, 8100, F::Reported},
    {"src/shape.cpp", "include/shape.h", "int id() const", 5, 6101, F::Reported},
    {"src/circle.cpp", "src/circle.cpp", "return 3.14159", 12, 1102, F::Reported},
    {"src/circle.cpp", "src/circle.cpp", "return \"circle\"", 5, 1102, F::Baseline},
    {"src/circle.cpp", "include/shape.h", "int id() const", 5, 6101, F::Reported},
    {"src/rect.cpp", "src/rect.cpp", "return m_width == m_height", 21, 3102, F::Reported},
    {"src/rect.cpp", "src/rect.cpp", "return isSquare() ?", 5, 4104, F::Reported},
    {"src/rect.cpp", "include/shape.h", "int id() const", 5, 6101, F::Reported},
    {"src/summary.cpp", "src/summary.cpp", "class Summary {", 1, 6100, F::Reported},
    {"src/summary.cpp", "src/summary.cpp", "m_total += shape.area()", 13, 3101, F::Reported},
    {"src/summary.cpp", "src/summary.cpp", "else if (m_count == 1)", 5, 4102, F::Reported},
    {"src/summary.cpp", "include/shape.h", "int id() const", 5, 6101, F::Reported},
    {"src/stacks.cpp", "include/stack.h", "return m_items[--m_size]", 12, 8101, F::Reported},
    {"src/stacks.cpp", "include/stack.h", "class Stack<bool>", 1, 6102, F::Reported},
    {"src/stacks.cpp", "src/stacks.cpp", "return maxOf(a, b)", 12, 101, F::Reported},
    {"src/registry.cpp", "src/registry.cpp", "bool Registry<const char*, Value>::add", 1, 9100,
     F::HardError},
    {"src/registry.cpp", "src/registry.cpp", "static_cast<int>(sizes.find(2))", 19, 5100,
     F::Reported},
    {"src/buffer.c", "src/buffer.c", "b->data = malloc(capacity)", 15, 5102, F::Reported},
    {"src/buffer.c", "src/buffer.c", "size_t wanted =", 16, 3101, F::Baseline},
    {"src/buffer.c", "src/buffer.c", "util_errors++;", 13, 2101, F::Reported},
    {"src/buffer.c", "src/buffer.c", "memcpy(b->data + b->size", 5, 8100, F::Reported},
    {"src/checksum.c", "src/checksum.c", "sum = (sum << 5)", 15, 3101, F::Duplicated},
    {"src/checksum.c", "src/checksum.c", "sum ^= 0x04C11DB7u", 17, 1102, F::Reported},
    {"src/strutil.c", "src/strutil.c", "memmove(text, text + start", 5, 7100, F::Reported},
    {"src/strutil.c", "src/strutil.c", "return (int)(length - start)", 12, 5100, F::Reported},
    {"src/strutil.c", "src/strutil.c", "memcpy(parts[count]", 17, 8101, F::Continuous},
    {"src/strutil.c", "src/strutil.c", "goto done;", 17, 4100, F::Continuous},
    {"src/config.c", "src/config.c", "*width = atoi(p + 6)", 22, 7101, F::Reported},
    {"src/config.c", "src/config.c", "*height = atoi(p + 7)", 23, 7101, F::Reported},
    {"src/config.c", "src/config.c", "switch (*p) {", 13, 4101, F::Reported},
    {"src/config.c", "src/config.c", "util_errors++;", 17, 2101, F::WholeLine},
    {"src/list.c", "src/list.c", "struct node* n = malloc", 24, 5102, F::Reported},
    {"src/list.c", "src/list.c", "return head ? head->value", 12, 4103, F::Reported},
    {nullptr, "src/buffer.c", "void buffer_free(", 6, 100, F::Reported},
    {nullptr, "src/list.c", "void list_free(", 6, 100, F::Reported},
    {nullptr, "src/checksum.c", "unsigned checksum(", 10, 100, F::Reported},
    {nullptr, "src/stacks.cpp", "double widest(", 8, 100, F::Reported},
    {nullptr, "src/registry.cpp", "int registerNames()", 5, 100, F::Reported},
    {nullptr, "src/list.c", "int list_sum(", 5, 4103, F::Reported},
};

using R = RecordKind;
// Each record belongs to the diagnostic file of its source. A record whose first and last message
// numbers are equal covers one message, and one without an end marker has no end location. Only
// Baseline records are written as kind 2.
std::vector<SuppressionRecord> const recordList = {
    {"src/main.cpp", "numbers.push(shape->id())", nullptr, 0, "++SUP", 8101, 8101, R::WholeLine},
    {"src/shape.cpp", "if (strcmp(kind, \"circle\")", "if (strcmp(kind, \"rect\")", 0,
     "++SUP strcmp", 7100, 7100, R::Range},
    {"src/circle.cpp", "return \"circle\"", nullptr, 5, "baseline", 1102, 1102, R::Baseline},
    {"src/buffer.c", "size_t wanted =", nullptr, 16, "baseline", 3101, 3101, R::Baseline},
    {"src/checksum.c", "for (i = 0; i < length; i++)", "return sum;", 0, "++SUP loop", 3000, 3999,
     R::Range},
    {"src/checksum.c", "sum = (sum << 5)", nullptr, 0, "++SUP", 3101, 3101, R::WholeLine},
    {"src/strutil.c", "for (p = text;; p++)", "done:", 0, "++SUP TG_CST parser", 4100, 8101,
     R::Continuous},
    {"src/config.c", "util_errors++;", nullptr, 0, "++SUP", 2101, 2101, R::WholeLine},
    {"src/config.c", "while (*p) {", "while (*p && *p != ' ')", 0, "++SUP unused", 8100, 8101,
     R::Unused},
    {"src/list.c", "void list_free(", nullptr, 0, "++SUP", 6100, 6199, R::Unused},
};

// The pragmas of the example: the messages they switch off between two lines of a source.
struct Pragma {
    char const* file;
    char const* from;
    char const* to;
    int number;
};
std::vector<Pragma> const pragmaList = {
    {"src/shape.cpp", "geo::Shape* makeShape(", "if (strcmp(kind, \"rect\")", 8100},
};

// Functions with their complexity: cyclomatic number, maintainable lines, parameters, nesting,
// calls. Scope 2 is a member of a class.
struct Function {
    char const* file;
    char const* marker;
    char const* name;
    char const* type;
    // 2 marks a member, which function() and writeTemplates also make public; free functions here
    // use 0.
    int scope;
    // Sets internal linkage, and run, declared static, is the only row that has it.
    bool internal;
    // Feeds STCYC, the number of decisions in writeControlGraph, the STPTH path count, and the
    // project total STCYA.
    int cyclomatic;
    // Written as STLIN. Three quarters of it, by integer division, is STXLN (17 lines give 12),
    // and it also caps the line offsets of the control graph.
    int lines;
    int parameters;
    int nesting;
    int calls;
};
// Names must be unique, since findFunction returns the first row with a name. In the type strings
// the parameters are in parentheses and the return type follows, as "(v)d" for a double function
// without parameters.
std::vector<Function> const functionList = {
    {"src/main.cpp", "static int run(", "run", "(ippc)i", 0, true, 5, 17, 2, 2, 6},
    {"src/main.cpp", "int main(", "main", "(ippc)i", 0, false, 2, 8, 2, 1, 3},
    {"src/shape.cpp", "geo::Shape* makeShape(", "makeShape", "(pci)p{cgeo::Shape}", 0, false, 4, 10,
     2, 1, 5},
    {"src/circle.cpp", "Circle::Circle(", "geo::Circle::Circle", "(id)v", 2, false, 1, 1, 2, 0, 1},
    {"src/circle.cpp", "double Circle::area()", "geo::Circle::area", "(v)d", 2, false, 1, 4, 0, 0,
     0},
    {"src/circle.cpp", "const char* Circle::name()", "geo::Circle::name", "(v)pc", 2, false, 1, 4,
     0, 0, 0},
    {"src/rect.cpp", "Rect::Rect(", "geo::Rect::Rect", "(idd)v", 2, false, 1, 1, 3, 0, 1},
    {"src/rect.cpp", "double Rect::area()", "geo::Rect::area", "(v)d", 2, false, 1, 4, 0, 0, 0},
    {"src/rect.cpp", "const char* Rect::name()", "geo::Rect::name", "(v)pc", 2, false, 2, 4, 0, 0,
     1},
    {"src/rect.cpp", "bool Rect::isSquare()", "geo::Rect::isSquare", "(v)b", 2, false, 1, 4, 0, 0,
     0},
    {"src/summary.cpp", "void Summary::add(", "Summary::add", "(r{cgeo::Shape})v", 2, false, 1, 5,
     1, 0, 1},
    {"src/summary.cpp", "void Summary::print()", "Summary::print", "(v)v", 2, false, 3, 9, 0, 1, 3},
    {"src/stacks.cpp", "int deepest(", "deepest", "(pii)i", 0, false, 3, 13, 2, 1, 5},
    {"src/stacks.cpp", "double widest(", "widest", "(dd)d", 0, false, 1, 4, 2, 0, 1},
    {"src/registry.cpp", "int registerNames()", "registerNames", "(v)i", 0, false, 3, 9, 0, 0, 3},
    {"src/buffer.c", "int buffer_init(", "buffer_init", "(p{sbuffer}u)i", 0, false, 3, 7, 2, 0, 1},
    {"src/buffer.c", "int buffer_append(", "buffer_append", "(p{sbuffer}pcu)i", 0, false, 3, 16, 3,
     2, 2},
    {"src/buffer.c", "void buffer_free(", "buffer_free", "(p{sbuffer})v", 0, false, 1, 6, 1, 0, 1},
    {"src/checksum.c", "unsigned checksum(", "checksum", "(pucu)u", 0, false, 3, 11, 2, 2, 0},
    {"src/strutil.c", "int str_trim(", "str_trim", "(pc)i", 0, false, 5, 12, 1, 1, 4},
    {"src/strutil.c", "int str_split(", "str_split", "(pccppci)i", 0, false, 6, 22, 4, 3, 1},
    {"src/config.c", "int config_parse(", "config_parse", "(pcpipi)i", 0, false, 11, 27, 3, 3, 4},
    {"src/list.c", "struct node* list_push(", "list_push", "(p{snode}i)p{snode}", 0, false, 2, 9, 2,
     1, 1},
    {"src/list.c", "int list_sum(", "list_sum", "(p{snode})i", 0, false, 2, 4, 1, 0, 1},
    {"src/list.c", "void list_free(", "list_free", "(p{snode})v", 0, false, 2, 8, 1, 1, 1},
};

// Calls between the functions above (caller, callee, marker of the call in the caller's file).
struct Call {
    char const* caller;
    char const* callee;
    // Searched for in the caller's own file, since writeFunctions writes a call only while
    // handling the source that holds the caller.
    char const* marker;
};
// Callers and callees are matched by name against functionList. list_sum calls itself, which
// writes a relation with the same name at both ends.
std::vector<Call> const callList = {
    {"main", "run", "printf(\"%d\\n\", run("},
    {"main", "config_parse", "if (config_parse("},
    {"run", "makeShape", "geo::Shape* shape = makeShape("},
    {"makeShape", "geo::Circle::Circle", "return new geo::Circle"},
    {"makeShape", "geo::Rect::Rect", "return new geo::Rect(id, 2.0, 2.0)"},
    {"geo::Rect::name", "geo::Rect::isSquare", "return isSquare() ?"},
    {"buffer_append", "buffer_init", "memcpy(b->data + b->size"},
    {"list_sum", "list_sum", "return head ? head->value"},
};

// Classes, with the file of their member definitions, which holds their class metrics.
struct Class {
    char const* header;
    char const* marker;
    char const* name;
    char const* base;
    // The class metrics go into this source's metric file, although writeClasses files them under
    // the name of the header holding the class.
    char const* membersFile;
    // Gives STMTH and STWMC, and together with coupling gives STRFC: Rect's 4 methods and coupling
    // 1 give 5.
    int methods;
    int children;
    int coupling;
    int lackOfCohesion;
};
// Summary is declared in the source that also defines its members, so writeClasses admits it by
// header == source rather than through an include. base names the parent in full for the isBaseOf
// relation.
std::vector<Class> const classList = {
    {"include/shape.h", "class Shape {", "geo::Shape", nullptr, "src/shape.cpp", 4, 2, 0, 25},
    {"include/shape.h", "class Circle : public Shape", "geo::Circle", "geo::Shape",
     "src/circle.cpp", 3, 0, 1, 0},
    {"include/shape.h", "class Rect : public Shape", "geo::Rect", "geo::Shape", "src/rect.cpp", 4,
     0, 1, 33},
    {"src/summary.cpp", "class Summary {", "Summary", nullptr, "src/summary.cpp", 3, 0, 1, 50},
};

// Declarations of templates and their specialisations, written into every file that includes
// their header, and the objects and calls that instantiate them.
struct TemplateRecord {
    char const* file;
    char const* marker;
    // An @ in the name marks a template parameter. writeTemplates marks a class dependent only
    // when one is present, so Stack<bool> is not dependent while Registry<pc,@ClassTempParamValue>
    // is.
    char const* name;
    char const* type;
    M_Metric::DeclarationType kind;
    // Decides whether the row is written as a class or as a function; every function row is
    // written as dependent.
    bool isClass;
    int scope;
};
// Rows are written in list order into every source that reaches their header. A template's
// declaration therefore comes before its definition, and each implicit specialisation comes before
// the explicit or partial one that follows it.
std::vector<TemplateRecord> const templateList = {
    {"include/stack.h", "class Stack {", "Stack<@ClassTempParamT>", "{cStack<@ClassTempParamT>}",
     M_Metric::declaration, true, 0},
    {"include/stack.h", "class Stack {", "Stack<@ClassTempParamT>", "{cStack<@ClassTempParamT>}",
     M_Metric::definition, true, 0},
    {"include/stack.h", "void Stack<T>::push(", "Stack<@ClassTempParamT>::push",
     "(@ClassTempParamT)v", M_Metric::definition, false, 2},
    {"include/stack.h", "T Stack<T>::pop()", "Stack<@ClassTempParamT>::pop", "(v)@ClassTempParamT",
     M_Metric::definition, false, 2},
    // The analyser reports a specialisation first as an instantiation at its template's place,
    // then as what it is: only so does the specialisation find its template. Names and types
    // are single words, a "const char*" argument spelled as in the function types ("pc").
    {"include/stack.h", "class Stack {", "Stack<bool>", "{cStack<bool>}",
     M_Metric::implicitSpecialisation, true, 0},
    {"include/stack.h", "class Stack<bool>", "Stack<bool>", "{cStack<bool>}",
     M_Metric::explicitSpecialisation, true, 0},
    {"include/stack.h", "T maxOf(", "maxOf<@FuncTempParamT>",
     "(@FuncTempParamT@FuncTempParamT)@FuncTempParamT", M_Metric::declaration, false, 0},
    {"include/stack.h", "T maxOf(", "maxOf<@FuncTempParamT>",
     "(@FuncTempParamT@FuncTempParamT)@FuncTempParamT", M_Metric::definition, false, 0},
    {"include/registry.h", "class Registry {", "Registry<@ClassTempParamKey,@ClassTempParamValue>",
     "{cRegistry<@ClassTempParamKey,@ClassTempParamValue>}", M_Metric::declaration, true, 0},
    {"include/registry.h", "class Registry {", "Registry<@ClassTempParamKey,@ClassTempParamValue>",
     "{cRegistry<@ClassTempParamKey,@ClassTempParamValue>}", M_Metric::definition, true, 0},
    {"include/registry.h", "bool Registry<Key, Value>::add(",
     "Registry<@ClassTempParamKey,@ClassTempParamValue>::add",
     "(@ClassTempParamKey@ClassTempParamValue)b", M_Metric::definition, false, 2},
    {"include/registry.h", "Value Registry<Key, Value>::find(",
     "Registry<@ClassTempParamKey,@ClassTempParamValue>::find",
     "(@ClassTempParamKey)@ClassTempParamValue", M_Metric::definition, false, 2},
    {"include/registry.h", "class Registry {", "Registry<pc,@ClassTempParamValue>",
     "{cRegistry<pc,@ClassTempParamValue>}", M_Metric::implicitSpecialisation, true, 0},
    {"include/registry.h", "class Registry<const char*, Value>",
     "Registry<pc,@ClassTempParamValue>", "{cRegistry<pc,@ClassTempParamValue>}",
     M_Metric::partialSpecialisation, true, 0},
};

// An instantiation in one source. An object is placed on its own line in that source; an
// instantiated function is placed on its template's line in the header, as seen from the source.
struct Instance {
    char const* file;
    char const* marker;  // the line of the instantiating object or call
    char const* name;    // the object, or the instantiated function
    char const* type;
    // Chooses the branch in writeTemplates. For objects the template fields stay null and are
    // never read.
    bool isObject;
    char const* templateHeader;  // for a function: where the template is
    char const* templateMarker;
};
// maxOf<int> appears in both main.cpp and stacks.cpp. Each row goes only into the metric file of
// its own source, because writeTemplates filters instances by file.
std::vector<Instance> const instanceList = {
    {"src/main.cpp", "Stack<int> numbers;", "numbers", "{cStack<int>}", true, nullptr, nullptr},
    // A class argument is spelled as in the function types, a pointer to geo::Shape
    // "p{cgeo::Shape}".
    {"src/main.cpp", "Registry<int, geo::Shape*> shapes;", "shapes",
     "{cRegistry<int,p{cgeo::Shape}>}", true, nullptr, nullptr},
    {"src/main.cpp", "total = maxOf(total", "maxOf<int>", "(ii)i", false, "include/stack.h",
     "T maxOf("},
    {"src/stacks.cpp", "Stack<int> stack;", "stack", "{cStack<int>}", true, nullptr, nullptr},
    {"src/stacks.cpp", "Stack<bool> flags;", "flags", "{cStack<bool>}", true, nullptr, nullptr},
    {"src/stacks.cpp", "best = maxOf(best", "maxOf<int>", "(ii)i", false, "include/stack.h",
     "T maxOf("},
    {"src/stacks.cpp", "return maxOf(a, b)", "maxOf<double>", "(dd)d", false, "include/stack.h",
     "T maxOf("},
    {"src/registry.cpp", "Registry<const char*, int> names;", "names", "{cRegistry<pc,int>}", true,
     nullptr, nullptr},
    {"src/registry.cpp", "Registry<int, double> sizes;", "sizes", "{cRegistry<int,double>}", true,
     nullptr, nullptr},
};

// Metric values of a file, derived from its text so that they stay true to the example.
struct FileFigures {
    int lines = 0;
    // Counts only lines whose first non-blank characters are //. Lines inside block comments, and
    // code lines ending in a comment, count as code.
    int commentLines = 0;
    int blankLines = 0;
};

// Ties the tables to the example's text: a path is the project directory joined to a relative
// name. Each file is read on its first use and kept for the Project's lifetime, so later edits to
// it are not seen.
class Project {
public:
    explicit Project(std::string directory) : m_directory(std::move(directory)) {}

    // The relative name is appended after a slash as it stands, with no normalisation.
    std::string path(std::string const& file) const { return m_directory + "/" + file; }
    // The path as the writers take it: in the internal encoding of the run.
    std::string internalPath(std::string const& file) const
    {
        // Only the include relations use this form; every other record takes a U_Filename from
        // filename().
        return KX_String::create(U_String(path(file))).get(eceEUC);
    }

    U_Filename filename(std::string const& file) const
    {
        return KX_Filename::create(KX_String::create(U_String(path(file))));
    }

    // Returns a reference into the cache, and std::map keeps it valid when later files are added.
    std::vector<std::string> const& lines(std::string const& file)
    {
        auto found = m_lines.find(file);
        if (found != m_lines.end())
            return found->second;
        // A file that cannot be opened throws. main catches the exception and exits with status 1.
        std::ifstream in(path(file));
        if (!in)
            throw std::runtime_error("cannot read " + path(file));
        std::vector<std::string> text;
        // getline drops each newline, and a last line without one is still kept.
        for (std::string line; std::getline(in, line);)
            text.push_back(line);
        return m_lines.emplace(file, std::move(text)).first->second;
    }

    // Returns the 1-based number of the first line that contains the marker anywhere, so a marker
    // first found on the third line gives 3. A marker must not also occur on an earlier line; one
    // found nowhere throws, naming the file and the marker.
    int lineOf(std::string const& file, std::string const& marker)
    {
        std::vector<std::string> const& text = lines(file);
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i].find(marker) != std::string::npos)
                return static_cast<int>(i) + 1;
        throw std::runtime_error(path(file) + " has no line holding '" + marker + "'");
    }

    // Every line counts once in lines. A blank line is empty or holds only spaces and tabs. A
    // comment line starts with // after its indent. writeFileMetrics treats the remaining lines as
    // code.
    FileFigures figures(std::string const& file)
    {
        FileFigures result;
        for (std::string const& line : lines(file)) {
            ++result.lines;
            std::size_t const start = line.find_first_not_of(" \t");
            if (start == std::string::npos)
                ++result.blankLines;
            else if (line.compare(start, 2, "//") == 0)
                ++result.commentLines;
        }
        return result;
    }

    // Where a location in a header comes from in the source: through the source's include
    // directive of that header, or of the header that includes it.
    U_Location locate(std::string const& source, std::string const& file, int line, int column)
    {
        // A position in the source itself is plain. Any other position is nested inside the line
        // of the directive that brought its file in, at column 0.
        if (file == source)
            return U_Location(filename(file), line, column);
        // First comes a directive in the source itself: src/shape.cpp and include/shape.h give the
        // line in shape.h nested in shape.cpp's line of #include "shape.h".
        for (Include const& include : includeList) {
            if (include.header != file)
                continue;
            if (include.file == source)
                return U_Location(U_Location(filename(source), lineOf(source, include.marker), 0),
                                  filename(file), line, column);
        }
        // Then comes a header that includes the file and is itself reached from the source. For
        // src/main.cpp and include/shape.h this finds registry.h, locates registry.h's directive
        // recursively from main.cpp, and nests the line in shape.h inside that.
        for (Include const& include : includeList) {
            if (include.header != file || include.file == source)
                continue;
            if (includes(source, include.file)) {
                U_Location const outer =
                    locate(source, include.file, lineOf(include.file, include.marker), 0);
                return U_Location(outer, filename(file), line, column);
            }
        }
        // A file the source does not reach falls back to a plain position in that file.
        return U_Location(filename(file), line, column);
    }

    // Whether the source includes the header, directly or through another header.
    bool includes(std::string const& source, std::string const& header) const
    {
        // Depth-first over includeList. A row of the source that names the header returns true;
        // otherwise each header the source includes is searched in turn. A file never includes
        // itself here, so includes(x, x) is false.
        for (Include const& include : includeList)
            if (include.file == source &&
                (include.header == header || includes(include.header, header)))
                return true;
        return false;
    }

private:
    std::string m_directory;
    // Keyed by relative name, filled by lines() and never cleared.
    std::map<std::string, std::vector<std::string>> m_lines;
};

// Builds the entity of a Function row at column 1 of its marker line. Scope 2 makes it public, and
// the type string passes through unchanged.
me::Function function(Project& project, Function const& row)
{
    me::Function result;
    result.location =
        U_Location(project.filename(row.file), project.lineOf(row.file, row.marker), 1);
    result.name = row.name;
    result.type = row.type;
    result.scope = row.scope;
    result.internalLinkage = row.internal;
    result.publicAccess = row.scope == 2;
    return result;
}

// A linear search by name that returns the first matching row, or null when no row has that name.
Function const* findFunction(std::string const& name)
{
    for (Function const& row : functionList)
        if (name == row.name)
            return &row;
    return nullptr;
}

void writeControlGraph(M_MetricBrix& metrics, me::Function const& entity, Function const& row)
{
    // A chain of decisions, each of which may leave for the exit: one more edge per decision,
    // so the cyclomatic number of the graph is the function's.
    int const decisions = row.cyclomatic - 1;
    // The nodes run from 0 to exitNode, so cyclomatic 1 gives the two nodes 0 and 1 and the single
    // edge between them.
    int const exitNode = decisions + 1;
    // The entity is written first, and the function's edges and node lines follow it.
    metrics.functionStructure(entity);
    // Each node links to its successor. Nodes after the entry that do not already lead straight to
    // the exit also link to the exit.
    for (int node = 0; node < exitNode; ++node) {
        metrics.functionStructure(node, node + 1);
        if (node > 0 && node + 1 < exitNode)
            metrics.functionStructure(node, exitNode);
    }
    std::vector<int> lines;
    for (int node = 0; node <= exitNode; ++node)
        lines.push_back(entity.location.getLine() + std::min(node * 2, row.lines));
    metrics.functionStructure(lines);
}

// Template declarations go into every source that reaches their header, located through its
// include chain. Instances go only into the source that holds them.
void writeTemplates(M_MetricBrix& metrics, Project& project, std::string const& source)
{
    for (TemplateRecord const& row : templateList) {
        // includes() is false for the source itself, so only rows naming a header the source
        // reaches are written; every row here names a header.
        if (!project.includes(source, row.file))
            continue;
        U_Location const at =
            project.locate(source, row.file, project.lineOf(row.file, row.marker), 1);
        if (row.isClass) {
            me::Class entity;
            entity.location = at;
            entity.name = row.name;
            entity.type = row.type;
            // Only what names a template parameter depends on one.
            entity.dependent = std::string(row.name).find('@') != std::string::npos;
            metrics.defineClass(entity, row.kind);
        } else {
            me::Function entity;
            entity.location = at;
            entity.name = row.name;
            entity.type = row.type;
            entity.scope = row.scope;
            entity.publicAccess = row.scope == 2;
            // Every function row here belongs to a template, so each is marked dependent whatever
            // its name holds.
            entity.dependent = true;
            metrics.defineFunction(entity, row.kind);
        }
    }
    for (Instance const& row : instanceList) {
        if (row.file != source)
            continue;
        if (row.isObject) {
            me::Object entity;
            // An object sits at column 5 of its own line in the source.
            entity.location =
                U_Location(project.filename(source), project.lineOf(source, row.marker), 5);
            entity.name = row.name;
            entity.type = row.type;
            entity.scope = 1;
            metrics.defineObject(entity, M_Metric::definition);
        } else {
            me::Function entity;
            // An instantiated function is written as an implicit specialisation at its template's
            // definition line, as reached from this source.
            entity.location =
                project.locate(source, row.templateHeader,
                               project.lineOf(row.templateHeader, row.templateMarker), 1);
            entity.name = row.name;
            entity.type = row.type;
            metrics.defineFunction(entity, M_Metric::implicitSpecialisation);
        }
    }
}

// Works in two passes. The first defines every class visible in the source, with an isBaseOf
// relation from the base to the derived class. The second writes class metrics only in the source
// named as membersFile.
void writeClasses(M_MetricBrix& metrics, Project& project, std::string const& source)
{
    for (Class const& row : classList) {
        // Summary's header is the source itself, which includes() would not admit, so equality
        // with the source is tested first.
        if (row.header != source && !project.includes(source, row.header))
            continue;
        me::Class entity;
        entity.location =
            project.locate(source, row.header, project.lineOf(row.header, row.marker), 1);
        entity.name = row.name;
        entity.type = std::string("{c") + row.name + "}";
        metrics.defineClass(entity, M_Metric::definition);
        if (row.base != nullptr)
            metrics.relation(entity.location, M_Metric::isBaseOf, row.base, row.name, 0x80);
    }
    for (Class const& row : classList) {
        if (row.membersFile != source)
            continue;
        // Metrics are filed under the header that holds the class, even though they are written
        // into the members file's records.
        U_Filename const file = project.filename(row.header);
        // Depth of inheritance and number of parents are both 1 for a class with a base, and 0
        // otherwise.
        int const depth = row.base != nullptr ? 1 : 0;
        // STRFC adds coupling to methods: Shape gives 4+0=4, Circle 3+1=4, Rect 4+1=5 and Summary
        // 3+1=4.
        std::pair<char const*, int> const values[] = {
            {"STDIT", depth},
            {"STNOP", depth},
            {"STMTH", row.methods},
            {"STNOC", row.children},
            {"STRFC", row.methods + row.coupling},
            {"STWMC", row.methods},
            {"STLCM", row.lackOfCohesion},
            {"STCBO", row.coupling},
        };
        for (auto const& [name, value] : values)
            metrics.classMetric(name, file, row.name, value);
    }
}

// For one source this writes the util_errors object, each function with its metrics and control
// graph, the calls made from its functions, the references of three functions to util_errors, and
// Summary's use of geo::Shape.
void writeFunctions(M_MetricBrix& metrics, Project& project, std::string const& source)
{
    me::Object errors;
    errors.name = "util_errors";
    errors.externalLinkage = true;
    // The extern declaration goes into every source that reaches cutil.h and is located through
    // that source's directive.
    if (project.includes(source, "include/cutil.h")) {
        errors.location =
            project.locate(source, "include/cutil.h",
                           project.lineOf("include/cutil.h", "extern int util_errors"), 12);
        metrics.defineObject(errors, M_Metric::declaration);
    }
    // Only buffer.c defines util_errors. The same entity keeps its name and external linkage,
    // takes its own line in buffer.c, and gains static storage.
    if (source == "src/buffer.c") {
        errors.location =
            U_Location(project.filename(source), project.lineOf(source, "int util_errors = 0;"), 5);
        errors.staticStorage = true;
        metrics.defineObject(errors, M_Metric::definition);
    }
    for (Function const& row : functionList) {
        if (row.file != source)
            continue;
        me::Function const entity = function(project, row);
        metrics.defineFunction(entity, M_Metric::definition);
        // STPTH is 2 to the power of the number of decisions, with the exponent capped at 12 (4096
        // paths). config_parse, with cyclomatic 11, gives 1 << 10 = 1024, and cyclomatic 1 gives
        // 1.
        int const paths = 1 << std::min(row.cyclomatic - 1, 12);
        // STXLN is three quarters of the lines by integer division, so 27 lines give 20.
        std::pair<char const*, int> const values[] = {
            {"STCYC", row.cyclomatic}, {"STLIN", row.lines},         {"STPAR", row.parameters},
            {"STMIF", row.nesting},    {"STXLN", row.lines * 3 / 4}, {"STSUB", row.calls},
            {"STPTH", paths},
        };
        for (auto const& [name, value] : values)
            metrics.functionMetric(name, entity, value);
        writeControlGraph(metrics, entity, row);
    }
    // A call is written into the caller's source only. Callers that are not in functionList are
    // skipped.
    for (Call const& call : callList) {
        Function const* caller = findFunction(call.caller);
        if (caller == nullptr || caller->file != source)
            continue;
        metrics.relation(
            U_Location(project.filename(source), project.lineOf(source, call.marker), 1),
            M_Metric::calls, call.caller, call.callee, 0);
    }
    // Each of these three functions gets an external-variable reference and a refersTo relation to
    // util_errors, placed at the function's own line. Every name here must appear in functionList,
    // because its row is used without a null test.
    for (char const* user : {"run", "buffer_append", "config_parse"}) {
        Function const* row = findFunction(user);
        if (row->file != source)
            continue;
        U_Location const& at = function(project, *row).location;
        metrics.extReference(at, M_Metric::extVariable, "util_errors", user);
        metrics.relation(at, M_Metric::refersTo, user, "util_errors", 0);
    }
    // Summary's use of geo::Shape is placed at column 5 of the first line in summary.cpp holding
    // "void add(".
    if (source == "src/summary.cpp")
        metrics.relation(
            U_Location(project.filename(source), project.lineOf(source, "void add("), 5),
            M_Metric::uses, "Summary", "geo::Shape", 0);
}

// Both tables are local and filtered by source. Each allocated object is written at column 9 of
// its line, and the same location is also given as the allocation site. Each literal is written at
// column 10 with block scope, a scalar initialiser context and type i, spelled as int is in the
// function types.
void writeAllocationsAndLiterals(M_MetricBrix& metrics, Project& project, std::string const& source)
{
    struct Allocation {
        char const* file;
        char const* marker;
        char const* object;
        M_Metric::DynamicMemoryType method;
    } const allocations[] = {
        {"src/buffer.c", "b->data = malloc(capacity)", "b->data", M_Metric::oldAllocation},
        {"src/buffer.c", "char* grown = realloc", "grown", M_Metric::oldAllocation},
        {"src/list.c", "struct node* n = malloc", "n", M_Metric::oldAllocation},
        {"src/shape.cpp", "return new geo::Circle", "geo::Circle", M_Metric::plainAllocation},
    };
    for (Allocation const& row : allocations) {
        if (row.file != source)
            continue;
        me::Object object;
        object.location =
            U_Location(project.filename(source), project.lineOf(source, row.marker), 9);
        object.name = row.object;
        object.scope = 1;
        metrics.allocation(object, row.method, object.location);
    }
    struct Literal {
        char const* file;
        char const* marker;
        MI_MetricInfo::LiteralType type;
        char const* text;
    } const literals[] = {
        {"src/circle.cpp", "return 3.14159", MI_MetricInfo::floatingLiteral, "3.14159"},
        {"src/checksum.c", "sum ^= 0x04C11DB7u", MI_MetricInfo::hexLiteral, "0x04C11DB7"},
        {"src/config.c", "*width = atoi(p + 6)", MI_MetricInfo::decimalLiteral, "6"},
        {"src/config.c", "*height = atoi(p + 7)", MI_MetricInfo::decimalLiteral, "7"},
    };
    for (Literal const& row : literals) {
        if (row.file != source)
            continue;
        me::Literal literal(
            U_Location(project.filename(source), project.lineOf(source, row.marker), 10), row.type,
            row.text, MI_MetricInfo::blockScope, MI_MetricInfo::scalarInitialiserContext);
        metrics.literalMetric(literal, me::Type("i"));
    }
}

// Derives the file metrics from the source's text. Code lines are all lines less the blank and
// comment lines, and the other figures are fixed multiples of the lines, the code lines or the
// function count, so they all move together when the example changes.
void writeFileMetrics(M_MetricBrix& metrics, Project& project, std::string const& source)
{
    FileFigures const figures = project.figures(source);
    U_Filename const file = project.filename(source);
    // For example, 40 lines with 6 blank and 4 comment lines give 30 code lines, so STTOT is 210
    // and STOPN is 60.
    int const code = figures.lines - figures.blankLines - figures.commentLines;
    int functions = 0;
    for (Function const& row : functionList)
        functions += row.file == source ? 1 : 0;
    metrics.fileMetric("STTPP", file, figures.lines);
    metrics.fileMetric("STTLN", file, figures.lines * 9);
    metrics.fileMetric("STFNC", file, functions);
    metrics.fileMetric("STTOT", file, code * 7);
    metrics.fileMetric("STOPN", file, code * 2);
    metrics.fileMetric("STOPT", file, 12 + functions);
    metrics.fileMetric("STVAR", file, code + functions);
    // A ratio, written with a decimal point whatever the locale says.
    metrics.fileMetric(
        "STCDN", file,
        static_cast<float>(figures.commentLines + 1) / static_cast<float>(code > 0 ? code : 1));
}

// Returns column column of the first line holding the marker, in that same file.
U_Location recordLocation(Project& project, std::string const& file, char const* marker, int column)
{
    return U_Location(project.filename(file), project.lineOf(file, marker), column);
}

// For each record of this source, writes the suppression to the diagnostic file through M_Output.
// Unless the record is a baseline, it also writes its messages and line range to the metrics. The
// diagnostic file must therefore be open first.
void writeSuppressions(M_MetricBrix& metrics, Project& project, std::string const& source)
{
    for (SuppressionRecord const& row : suppressionRecords()) {
        if (row.errFile != source)
            continue;
        U_Location const start = recordLocation(project, source, row.from, row.column);
        // Without an end marker the end location is left unset.
        U_Location const end = row.to ? recordLocation(project, source, row.to, 0) : U_Location();
        std::string const first = std::to_string(row.firstMessage);
        // A single message leaves last empty: 8101..8101 is written as "8101", while 3000..3999
        // becomes "3000-3999" in the metrics.
        std::string const last =
            row.lastMessage == row.firstMessage ? std::string() : std::to_string(row.lastMessage);
        M_Output::MessageTexts const messages{{first, last}};
        // Baseline records are kind 2 and every other record is kind 1, whatever its RecordKind.
        int const kind = row.kind == RecordKind::Baseline ? 2 : 1;
        // A comment tag stands on the line before what it covers.
        U_Location const tag =
            kind == 2 ? start
                      : U_Location(start.getFilename(), std::max(1, start.getLine() - 1), 4);
        M_Output::supSuppression(kind, tag, row.tag, messages, start, end);
        if (kind == 1) {
            metrics.supMessages(row.tag, first + (last.empty() ? "" : "-" + last));
            // The range ends one line before the end marker, so the marker's own line is not
            // covered: a start at 20 and an end marker at 30 give "20-29". Without an end marker
            // the range is the start line alone.
            std::string range = std::to_string(start.getLine());
            if (end.isSet())
                range += "-" + std::to_string(end.getLine() - 1);
            metrics.supLocationLineRange(row.tag, start.getFilename(), range);
        }
    }
}

void writePragmas(M_MetricBrix& metrics, Project& project, std::string const& source)
{
    for (Pragma const& row : pragmaList) {
        if (row.file != source)
            continue;
        metrics.pragma(recordLocation(project, source, row.from, 0),
                       "BRIX++ suppress " + std::to_string(row.number));
        metrics.pragma(recordLocation(project, source, row.to, 0),
                       "BRIX++ restore " + std::to_string(row.number));
    }
}

// The analyser marks what a pragma hid in the diagnostic itself. The writers' own pragma state
// lasts for the process and would reach into the next source and the next run of the generator,
// so the example sets the mark as the analyser would have, from the pragma's lines.
bool hiddenByPragma(Project& project, std::string const& file, int line, int number)
{
    for (Pragma const& row : pragmaList)
        if (row.file == file && row.number == number && project.lineOf(file, row.from) <= line &&
            line < project.lineOf(file, row.to))
            return true;
    return false;
}

// With a source, writes the rows whose errFile is that source. With null, writes the rows without
// an errFile, each located in its own file, for the cross-module file. The diagnostic file must be
// open before this is called.
void writeDiagnostics(Project& project, char const* errFile)
{
    for (Diagnostic const& row : diagnosticList) {
        // A row and the call must agree on having an errFile, so cross-module rows never reach a
        // source's file and source rows never reach the cross-module file.
        if ((row.errFile == nullptr) != (errFile == nullptr))
            continue;
        if (errFile != nullptr && std::string(row.errFile) != errFile)
            continue;
        // A cross-module row is located as if its own file were the source, so it gets a plain
        // location.
        std::string const source = errFile != nullptr ? errFile : row.file;
        U_Location const at =
            project.locate(source, row.file, project.lineOf(row.file, row.marker), row.column);
        U_BPtr<M_Diagnostic> const diagnostic = new M_Diagnostic(row.number, at);
        // Only the HardError fate sets the hard-error flag.
        diagnostic->m_hardError = row.fate == Fate::HardError;
        diagnostic->m_hiddenByPragma = hiddenByPragma(project, row.file, at.getLine(), row.number);
        M_outputDiagnostic(diagnostic);
    }
}

}  // namespace

// These accessors return the tables as they stand. functions() and classes() copy only each name
// with the file holding its definition or its class metrics.
std::vector<std::string> const& sources()
{
    return sourceList;
}

std::vector<Diagnostic> const& diagnostics()
{
    return diagnosticList;
}

std::vector<SuppressionRecord> const& suppressionRecords()
{
    return recordList;
}

std::vector<Entity> functions()
{
    std::vector<Entity> result;
    for (Function const& row : functionList)
        result.push_back({row.name, row.file});
    return result;
}

std::vector<Entity> classes()
{
    std::vector<Entity> result;
    for (Class const& row : classList)
        result.push_back({row.name, row.membersFile});
    return result;
}

// Builds a fresh Project for a single lookup, so the file is read again on every call.
int lineOf(std::string const& projectDirectory, std::string const& file, std::string const& marker)
{
    Project project(projectDirectory);
    return project.lineOf(file, marker);
}

void writeResults(std::string const& projectDirectory, std::string const& outputDirectory,
                  Options const& options)
{
    Project project(projectDirectory);
    KX_String const directory = KX_String::create(U_String{outputDirectory});
    // Every source is registered as a main source file before any result is written.
    for (std::string const& source : sourceList)
        C_addMainSourceFile(project.filename(source));
    M_MetricBrix metrics;
    for (std::string const& source : sourceList) {
        KX_String const sourcePath = KX_String::create(U_String{project.path(source)});
        // A metric file left by an earlier run is removed before append opens it, so no records
        // from that run remain in it.
        std::remove(M_formMetFilename(directory, sourcePath).get().c_str());
        metrics.append(sourcePath, directory);
        // An include relation is written for each directive on the source's include path. The
        // header must be reached by the source, and the directive's file must be the source or a
        // header the source reaches, so src/main.cpp also records registry.h's directive for
        // shape.h.
        for (Include const& include : includeList) {
            if (!project.includes(source, include.header) ||
                (include.file != source && !project.includes(source, include.file)))
                continue;
            U_Location const at = project.locate(source, include.file,
                                                 project.lineOf(include.file, include.marker), 0);
            // The including file comes first in the record, the included one second.
            metrics.relation(at, M_Metric::includes, project.internalPath(include.file),
                             project.internalPath(include.header), 0);
        }
        writeClasses(metrics, project, source);
        writeTemplates(metrics, project, source);
        writeFunctions(metrics, project, source);
        writeAllocationsAndLiterals(metrics, project, source);
        writeFileMetrics(metrics, project, source);

        KX_String const errPath = M_formErrFilename(directory, sourcePath);
        // A source named on the command line gets the older diagnostic format. The name must match
        // the table entry exactly, as "src/list.c".
        if (options.olderFormat.count(source) != 0)
            M_Output::open_errfile_ferrin(errPath);
        else
            M_Output::open_errfile_ferrin2(errPath);
        writeSuppressions(metrics, project, source);
        writePragmas(metrics, project, source);
        writeDiagnostics(project, source.c_str());
        // Both files are closed for each source, since the next source opens files of its own.
        M_Output::close();
        metrics.close();
    }

    // The cross-module files: project metrics and the diagnostics of the whole program.
    KX_String const cross = KX_String::create(U_String{outputDirectory + "/" + crossModuleName});
    // The cross-module metric file holds only project figures: STNFA is the 25 rows of
    // functionList and STCYA is the sum of their cyclomatic numbers, 68.
    std::remove(M_formMetFilename(directory, cross).get().c_str());
    metrics.append(cross, directory);
    int functions = static_cast<int>(functionList.size());
    int cyclomatic = 0;
    for (Function const& row : functionList)
        cyclomatic += row.cyclomatic;
    KX_Filename const crossFile = KX_Filename::create(cross);
    metrics.projectMetric("STNRA", crossFile, 1);
    metrics.projectMetric("STNEA", crossFile, 1);
    metrics.projectMetric("STNFA", crossFile, functions);
    metrics.projectMetric("STCYA", crossFile, cyclomatic);
    metrics.close();
    // Cross-module diagnostics always use the newer format, whatever the options say, and hold
    // only the rows without an errFile.
    M_Output::open_errfile_ferrin2(M_formErrFilename(directory, cross));
    writeDiagnostics(project, nullptr);
    M_Output::close();
}

}  // namespace example
