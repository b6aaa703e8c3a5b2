#pragma once

#include "foundation/U_String.h"
#include "template_usage/scanner/ZTokenRecords.h"

#include <map>
#include <vector>

class P_Source;

// The scanner's views of analysed source files, each cached per file name as the caller spells
// it for the rest of the run. Entries are never replaced or removed, so every reference handed
// out stays valid. A file that cannot be read ends the run through ZSourceFileException.
class Zdata {
public:
    Zdata() = delete;

    // Raw lines and comment-blanked lines.
    static std::vector<U_String>& get_raw_file(U_String const& file);
    static std::vector<U_String>& get_clean_raw_file(U_String const& file);
    static void clean_comments(std::vector<U_String>* lines);
    static void clean_comments_not_strings(std::vector<U_String>* lines);
    static U_String clean_comments_from_line(U_String const& line);

    // Tokens of a source file and its pre-processor statements.
    static void tokenise_file(FileTokens* result, U_String const& file);
    static FileTokens& get_tokenised_file(U_String const& file);
    static void get_pre_processor_statement(std::vector<U_String>* statement,
                                            std::vector<int>* statement_lines, int* line_index,
                                            U_String const& first_line, int const& first_index,
                                            std::vector<U_String> const& lines);

    // The preprocessed file named by cmd_line_pp_file.
    static void tokenise_ppfile(PPFileTokens* result);
    static PPFileTokens& get_tokenised_pp_file();
    static void calc_lineno_lookup(LinenoIndex* index);
    static LinenoIndex& get_tokenised_pp_file_lineno_index();

    // Comments of a source file.
    static void get_comments_from_raw_source(U_String const& file,
                                             std::vector<CommentToken>& comments);
    static std::vector<CommentToken>& get_file_comments(U_String const& file);

    // Joins a reading run: during set-up, before the first file is read, and once the last
    // result file has been read, when every include relation of the run is stored.
    static void initialise_ZdataSetup();
    static void initialise_ZdataEnd();

    // The files of the run, gathered while the result files are read.
    class SourceFileList {
    public:
        SourceFileList() = delete;

        // The reader's source callback: records the file whose results are about to be read.
        static bool getSourceFiles(P_Source* source);
        // Adds the files that the stored include relations name as included.
        static void getHeaderFiles();

        // Records one input file: its real path and the run's cross-module file, both in the
        // internal encoding, and the run's output directory in the local encoding.
        static void recordSourceFile(U_String const& source, U_String const& crossModuleFile,
                                     U_String const& outputPathLocal);
        // Adds the included files of the run's include relations, given in the order in which
        // they were stored; each is taken once, in the order first seen, unless suppressed.
        static void addHeaderFiles(std::vector<U_String> const& includedFiles);

        static std::vector<U_String>& getSrcFiles();
        static std::vector<U_String>& getOnlySrcFiles();
        static std::vector<U_String>& getHdrFiles();
    };
    static std::vector<U_String>& get_all_source_filenames();
    static std::vector<U_String>& get_src_filenames();
    static std::vector<U_String>& get_hdr_filenames();

    static std::map<U_String, std::vector<U_String>> all_files_source;
    static std::map<U_String, std::vector<U_String>> all_files_clean_source;
    static std::map<U_String, std::vector<CommentToken>> all_files_comments;
    static std::map<U_String, FileTokens> all_files_tokens;
    static std::map<U_String, PPFileTokens> all_pp_files_tokens;
    static std::map<U_String, LinenoIndex> all_lineno_lookups;
    static U_String cmd_line_cfile;
    static U_String cmd_line_pp_file;
};
