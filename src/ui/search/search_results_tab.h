/// The tab of what matches the typed text: one section of results, and one for a row that follows them.
#pragma once

#include "ui/search/search_model.h"

namespace Orvane::Interface {

/// A search outside the index, which reports later, on the main thread.
class IExternalSearchSource {
public:
    virtual ~IExternalSearchSource() = default;

    virtual bool IsSearching() const = 0;
    virtual void StartSearching(const std::string& searchText) = 0;
    virtual void StopSearching() = 0;

    Engine::Event<IExternalSearchSource&, const SearchItems&> Found;
};

class SearchResultsTab : public SearchTab {
public:
    using Filter = std::function<void(const std::string& text, SearchItems& result)>;

    explicit SearchResultsTab(Filter filter);

    /// The rows that may follow the results; any may be null.
    SearchItemPtr FindMoreItem, NoMoreItem, NothingFoundItem;

    const std::optional<std::string>& SearchText() const { return _searchText; }
    void SetSearchText(const std::string& text);
    void UpdateResults();
    /// Asks the external source about the present text.
    void FindMore() const;

    IExternalSearchSource* ExternalSearchSource() const { return _externalSearchSource.get(); }
    void SetExternalSearchSource(std::shared_ptr<IExternalSearchSource> source);
    /// All that external searches have ever added.
    const SearchItems& PreviousExternalResults() const { return _previousExternalResults; }

private:
    void OnFoundExternal(const SearchItems& found);
    void Show(const SearchItemPtr& lastRow);

    Filter _filter;
    std::optional<std::string> _searchText;
    SearchItems _results, _previousExternalResults;
    std::shared_ptr<IExternalSearchSource> _externalSearchSource;
    Engine::Connection _found;
};

} // namespace Orvane::Interface
