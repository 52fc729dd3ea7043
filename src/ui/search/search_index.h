/// A trie of the names and search texts of items. It only grows. Items wait in a queue, which any thread may fill,
/// until UpdateIndex or a look-up; those are for the main thread. Each look-up replaces `results`, best first.
#pragma once

#include "ui/search/search_model.h"

#include <mutex>
#include <unordered_set>

namespace Orvane::Interface {

class SearchIndex {
public:
    static SearchIndex& Instance();
    /// Forgets all that the instance holds.
    static void Clear();
    /// Lower case, with one space for each run of separators and between digits and letters.
    static std::u32string PrepareString(std::string_view text);

    void AddItem(SearchItemPtr item);
    /// Items that are indexed already are dropped without counting.
    void UpdateIndex(int maxItems = INT32_MAX);

    /// By edit distance (4 for a missing character, 5 for a wrong one), ignoring the last characters of both texts.
    /// Answers the least distance met.
    float FindMinDiff(std::string_view word, SearchItems& results);
    /// By the longest common run. Answers the best score.
    float FindMaxSubstring(std::string_view word, SearchItems& results);
    /// The one item that matches any of the words best.
    void FindMaxSubstring(const std::vector<std::string>& words, SearchItems& results);
    /// Names before search texts, starts of words before their middles, then by priority and order of indexing.
    void FindExactSubsting(std::string_view word, SearchItems& results);

private:
    struct PrioritySearchItem {
        int multiplier = 0;
        /// Its place in the order of indexing.
        std::size_t item = 0;
    };
    struct TrieNode {
        char32_t character = 0;
        /// Places among the nodes; 0, the root's, stands for none.
        std::size_t child = 0, sibling = 0;
        /// Those whose key ends here.
        std::vector<PrioritySearchItem> owners;
    };
    class Scores;

    void AddWord(std::string_view text, PrioritySearchItem owner);
    /// Depth first. `visit` turns the state of a node's parent into that for its children; when it answers false, they
    /// and the node's later siblings are left out.
    template <class State, class Visit>
    void Walk(State initial, Visit visit) const;

    std::mutex _queueMutex;
    std::deque<SearchItemPtr> _searchItemsToAdd;
    SearchItems _items;
    std::unordered_set<const SearchItem*> _indexedItems;
    std::vector<TrieNode> _nodes{1};
};

/// Makes what this file keeps for a run; the run's list calls it.
void MakeSearchIndexParts();

} // namespace Orvane::Interface
