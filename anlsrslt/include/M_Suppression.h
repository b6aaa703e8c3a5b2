#pragma once

#include <set>
#include <vector>

#include "M_KeyTagCont.h"
#include "M_SuppressionCollection.h"

// The suppression register: comment and baseline suppression records of the diagnostic files,
// and the suppression tags defined from message tags and location tags. A hard error is never
// suppressed and carries no tag.
class M_Suppression {
public:
    using RecordIterator = std::vector<U_BPtr<M_SuppressionRecord>>::const_iterator;

    void reset();
    void addSuppressionRecord(U_BPtr<M_SuppressionRecord> const& record);
    // Enters the comment records, and the baseline records when withBaseline is set, except those
    // written in or starting in a suppressed file.
    void populate(RecordIterator first, RecordIterator last, bool withBaseline);

    bool isSuppressed(U_BPtr<M_Diagnostic> const& diagnostic) const;
    bool isSuppressedByComment(U_BPtr<M_Diagnostic> const& diagnostic) const;
    bool isSuppressedByBaseline(U_BPtr<M_Diagnostic> const& diagnostic) const;
    M_SuppressionRecordSet getSuppressionRecordsForDiagnostic(
        U_BPtr<M_Diagnostic> const& diagnostic, bool withBaseline) const;
    // The places that hide the diagnostic: many diagnostics under the same places share what is
    // learnt from them, until the generation of the records changes.
    M_SuppressionCollection::Places getSuppressionPlacesForDiagnostic(
        U_BPtr<M_Diagnostic> const& diagnostic, bool withBaseline) const;
    unsigned long long recordsGeneration() const { return m_supCollection.generation(); }

    void insert(U_String const& suppressionTag, U_String const& messageTag,
                U_String const& locationTag);
    void insertMessage(U_String const& messageTag, int message);
    void insertFilename(U_String const& locationTag, KX_Filename const& file);
    void insertLocation(U_String const& locationTag, U_Location const& location);
    void insertRange(U_String const& locationTag, std::pair<U_Location, U_Location> const& range);

    std::vector<U_String> messageSuppressionTags(int message) const;
    std::vector<U_String> filenameSuppressionTags(KX_Filename const& file) const;
    std::vector<U_String> locationSuppressionTags(U_Location const& location) const;
    // Tags of the stored ranges that start in the location's file at or before it and end in
    // that file at or after it.
    std::vector<U_String> locationRangeSuppressionTags(U_Location const& location) const;
    std::vector<U_String> commonTags(std::vector<U_String> first,
                                     std::vector<U_String> second) const;
    std::vector<U_String> suppressionTags(U_BPtr<M_Diagnostic> diagnostic) const;

    using TagCont = M_KeyTagCont<U_String, std::less<U_String>>;
    TagCont const& msgSupTags() const { return m_msgSupTags; }
    M_MessageTagCont const& messageTagCont() const { return m_messageTagCont; }
    M_LocationTagCont const& locationTagCont() const { return m_locationTagCont; }
    M_LocationRangeTagCont const& locationRangeTagCont() const { return m_locationRangeTagCont; }
    M_FilenameTagCont const& filenameTagCont() const { return m_filenameTagCont; }
    size_t size() const { return m_supTags.size(); }

private:
    TagCont m_msgSupTags;
    TagCont m_locSupTags;
    M_MessageTagCont m_messageTagCont;
    M_LocationTagCont m_locationTagCont;
    M_LocationRangeTagCont m_locationRangeTagCont;
    M_FilenameTagCont m_filenameTagCont;
    std::set<U_String> m_supTags;
    M_SuppressionCollection m_supCollection;
};
