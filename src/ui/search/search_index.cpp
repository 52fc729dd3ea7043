/*
 * Keeps item names and texts in a trie of prepared characters and searches it by edit cost, by
 * longest common run or by substring. AddItem only queues; a search first calls UpdateIndex, which
 * moves queued items into the trie. A whole text is one path from the root, and its last node
 * holds the owners. Walk carries a state down the paths, while Scores collects and ranks the
 * owners' items. Owners name items by position in _items, so Clear must empty both together.
 */
#include "ui/search/search_index.h"

#include "engine/base/strings.h"
#include "engine/runtime/application.h"

#include <algorithm>
#include <map>
#include <unicode/uchar.h>

namespace Orvane::Interface {
namespace {

constexpr std::u32string_view DELIMITERS = U"\u2013() /-";
// A hit at a word start scores 100 * 10000 = 1000000 in a name and 10000 in another text; inside a
// word it is 100000 and 1000. Any name hit thus outranks any text hit, unless the items' Priority
// makes up the gap.
constexpr int NAME_WEIGHT = 100, TEXT_WEIGHT = 1;
constexpr int WORD_START_SCORE = 10000, MID_WORD_SCORE = 1000;
constexpr float GAP_COST = 4, SUBSTITUTION_COST = 5, NO_DIFFERENCE_MET = 100000;

bool IsSpace(char32_t character) {
    return u_isUWhiteSpace(UChar32(character));
}

bool PartsDigitFromLetter(char32_t a, char32_t b) {
    return u_isdigit(UChar32(a)) != u_isdigit(UChar32(b)) && !IsSpace(a) && !IsSpace(b);
}

} // namespace

/// The best score of each item.
class SearchIndex::Scores {
public:
    // An item with several matching texts keeps its best score. Zero or less is dropped, which
    // keeps the item out of the results.
    void Record(std::size_t item, double score) {
        if (score > 0)
            _best[item] = std::max(_best[item], score);
    }

    /// Answers the highest.
    double List(const SearchItems& items, SearchItems& results) const {
        std::multimap<double, std::size_t, std::greater<>> ranked;
        for (const auto& [item, score] : _best)
            ranked.emplace(score, item);
        for (const auto& [score, item] : ranked)
            results.push_back(items[item]);
        return ranked.empty() ? 0 : ranked.begin()->first;
    }

private:
    std::map<std::size_t, double> _best;
};

SearchIndex& SearchIndex::Instance() {
    return Engine::Application::Service<SearchIndex>();
}

void SearchIndex::Clear() {
    SearchIndex& index = Instance();
    const std::scoped_lock lock(index._queueMutex);
    index._searchItemsToAdd.clear();
    index._items.clear();
    index._indexedItems.clear();
    // Node 0 is the root and must exist, since AddWord and Walk start from it. No link leads back
    // to it, so 0 in a link means that there is none.
    index._nodes.assign(1, {});
}

// Queries and indexed texts both pass through here, or they would not match. Letters become
// lowercase, a run of delimiters becomes one space, and digits are parted from their neighbours:
// "Gate12b" gives "gate 12 b", and "Hall 2 (East)" gives "hall 2 east " with the last space kept.
std::u32string SearchIndex::PrepareString(std::string_view text) {
    std::u32string prepared;
    // A character that has been parted from the one before it is not also parted from the one after.
    bool parted = false;
    for (const char32_t character : Engine::Strings::DecodeUtf8(text)) {
        const bool isDelimiter = DELIMITERS.find(character) != DELIMITERS.npos;
        parted = !isDelimiter && !parted && !prepared.empty() && PartsDigitFromLetter(prepared.back(), character);
        if (parted || (isDelimiter && !prepared.ends_with(U' ')))
            prepared += U' ';
        if (!isDelimiter)
            prepared += char32_t(u_tolower(UChar32(character)));
    }
    return prepared;
}

void SearchIndex::AddItem(SearchItemPtr item) {
    const std::scoped_lock lock(_queueMutex);
    _searchItemsToAdd.push_back(std::move(item));
}

void SearchIndex::UpdateIndex(int maxItems) {
    const std::scoped_lock lock(_queueMutex);
    for (; maxItems > 0 && !_searchItemsToAdd.empty(); _searchItemsToAdd.pop_front()) {
        const SearchItemPtr& item = _searchItemsToAdd.front();
        // Nulls and items indexed before are popped without counting: with maxItems at 2, a queue
        // of null, A, A, B, C indexes A and B and leaves C.
        if (!item || !_indexedItems.insert(item.get()).second)
            continue;
        if (item->isSelectable && item->isSearchable) {
            AddWord(item->displayName, {NAME_WEIGHT, _items.size()});
            for (const std::string& text : item->searchTexts)
                AddWord(text, {TEXT_WEIGHT, _items.size()});
        }
        _items.push_back(item);
        --maxItems;
    }
}

void SearchIndex::AddWord(std::string_view text, PrioritySearchItem owner) {
    std::size_t node = 0;
    for (const char32_t character : PrepareString(text)) {
        // Follows the siblings to this character's node or to the empty link at the end: after
        // "car", adding "cat" reuses c and a, and t becomes the sibling of r.
        std::size_t* link = &_nodes[node].child;
        while (*link != 0 && _nodes[*link].character != character)
            link = &_nodes[*link].sibling;
        // The link is written before push_back, which may move the nodes and leave the pointer
        // dangling.
        if (*link == 0)
            *link = _nodes.size();
        node = *link;
        if (node == _nodes.size())
            _nodes.push_back({character});
    }
    if (node != 0)
        _nodes[node].owners.push_back(owner);
}

template <class State, class Visit>
void SearchIndex::Walk(State initial, Visit visit) const {
    std::vector<std::pair<std::size_t, State>> pending{{_nodes[0].child, initial}};
    while (!pending.empty()) {
        const auto [index, entry] = pending.back();
        pending.pop_back();
        if (State state = entry; index != 0 && visit(_nodes[index], state)) {
            // The sibling gets the state from above this node, the child the one that visit
            // changed. The child is pushed last and so visited first: its subtree is finished
            // before the sibling overwrites the searches' row for this depth.
            pending.emplace_back(_nodes[index].sibling, entry);
            pending.emplace_back(_nodes[index].child, state);
        }
    }
}

float SearchIndex::FindMinDiff(std::string_view word, SearchItems& results) {
    results.clear();
    if (word.empty())
        return 0;
    UpdateIndex();
    const std::u32string query = PrepareString(word);
    std::vector<std::vector<float>> rows(1);
    for (std::size_t j = 0; j < query.size(); ++j)
        rows[0].push_back(GAP_COST * float(j));

    Scores scores;
    float best = NO_DIFFERENCE_MET;
    Walk(std::size_t{0}, [&](const TrieNode& node, std::size_t& depth) {
        // There is one row for each depth, reused by later branches. It is added before the
        // references below are taken, because growth may move the rows.
        if (++depth == rows.size())
            rows.emplace_back(query.size());
        const std::vector<float>& above = rows[depth - 1];
        std::vector<float>& row = rows[depth];
        for (const PrioritySearchItem& owner : node.owners) {
            scores.Record(owner.item, 1 / (above.back() + 1));
            best = std::min(best, above.back());
        }
        row[0] = above[0] + GAP_COST;
        for (std::size_t j = 1; j < row.size(); ++j)
            row[j] = query[j - 1] == node.character
                         ? above[j - 1]
                         : std::min({above[j] + GAP_COST, above[j - 1] + SUBSTITUTION_COST, row[j - 1] + GAP_COST});
        return std::ranges::min(row) <= best + 1;
    });
    scores.List(_items, results);
    return best;
}

float SearchIndex::FindMaxSubstring(std::string_view word, SearchItems& results) {
    struct MaxSubstringMatchInfo {
        int best = -1;
        std::size_t deep = 0;
    };
    results.clear();
    UpdateIndex();
    const std::u32string query = PrepareString(word);
    // Cell i + 1 is the length of the common run that ends at the node and at character i of the query.
    std::vector<std::vector<int>> rows(1, std::vector<int>(query.size() + 1));
    Scores scores;
    Walk(MaxSubstringMatchInfo{}, [&](const TrieNode& node, MaxSubstringMatchInfo& match) {
        if (++match.deep == rows.size())
            rows.emplace_back(query.size() + 1);
        for (std::size_t i = 0; i < query.size(); ++i) {
            const int run = rows[match.deep][i + 1] = query[i] == node.character ? rows[match.deep - 1][i] + 1 : 0;
            if (run > 0)
                match.best = std::max(match.best, run);
        }
        // The longest run decides and length settles ties: "port" scores 400.25 against "port" and
        // about 400.14 against "airport". With no character in common best is still -1, and Record
        // drops the negative score.
        for (const PrioritySearchItem& owner : node.owners)
            scores.Record(owner.item, match.best * 100 + 1.0 / double(std::max(match.deep, query.size())));
        return true;
    });
    return float(scores.List(_items, results));
}

void SearchIndex::FindMaxSubstring(const std::vector<std::string>& words, SearchItems& results) {
    results.clear();
    float best = 0;
    SearchItems found;
    for (const std::string& word : words) {
        // An earlier word wins a tie. A score above 0 also guarantees that found has a first item.
        if (const float score = FindMaxSubstring(word, found); score > best) {
            best = score;
            results = {found.front()};
        }
    }
}

void SearchIndex::FindExactSubsting(std::string_view word, SearchItems& results) {
    struct ExactMatchInfo {
        std::size_t matched = 0;
        // True at first, so that the beginning of a text counts as a word start.
        bool previousWhiteSpace = true, startedFromWhiteSpace = false;
    };
    results.clear();
    if (word.empty())
        return;
    UpdateIndex();
    const std::u32string query = PrepareString(word);
    Scores scores;
    Walk(ExactMatchInfo{}, [&](const TrieNode& node, ExactMatchInfo& match) {
        if (match.matched == 0)
            match.startedFromWhiteSpace = match.previousWhiteSpace;
        // Once the query is complete, matched stays at its size, so longer texts further down the
        // path are hits too.
        if (match.matched < query.size())
            match.matched = query[match.matched] == node.character ? match.matched + 1 : 0;
        match.previousWhiteSpace = IsSpace(node.character);
        const double score = match.startedFromWhiteSpace ? WORD_START_SCORE : MID_WORD_SCORE;
        if (match.matched == query.size())
            for (const PrioritySearchItem& owner : node.owners)
                scores.Record(owner.item, _items[owner.item]->Priority + owner.multiplier * score);
        return true;
    });
    scores.List(_items, results);
}

void MakeSearchIndexParts() {
    Engine::Application::Make<SearchIndex>();
}

} // namespace Orvane::Interface
