#pragma once
// 有序字典: a dictionary that enumerates in insertion order.
// The tables are enumerated in file order by several rules (the friend realm filter, the mount list),
// so a sorted map would change the game's behaviour.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

template <class K, class V, class Hash = std::hash<K>>
class 有序字典 {
  public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    std::size_t size() const { return 条目_.size(); }
    bool empty() const { return 条目_.empty(); }
    bool contains(const K& 键) const { return 位置_.contains(键); }

    iterator begin() { return 条目_.begin(); }
    iterator end() { return 条目_.end(); }
    const_iterator begin() const { return 条目_.begin(); }
    const_iterator end() const { return 条目_.end(); }

    iterator find(const K& 键) {
        auto it = 位置_.find(键);
        return it == 位置_.end() ? 条目_.end() : 条目_.begin() + static_cast<std::ptrdiff_t>(it->second);
    }
    const_iterator find(const K& 键) const {
        auto it = 位置_.find(键);
        return it == 位置_.end() ? 条目_.end() : 条目_.begin() + static_cast<std::ptrdiff_t>(it->second);
    }

    // Throws std::out_of_range naming the key when it is absent.
    V& at(const K& 键) {
        auto it = find(键);
        if (it == end()) throw std::out_of_range("字典中没有键 " + 键文字(键));
        return it->second;
    }
    const V& at(const K& 键) const {
        auto it = find(键);
        if (it == end()) throw std::out_of_range("字典中没有键 " + 键文字(键));
        return it->second;
    }

    // Adds at the end; an existing key is left unchanged and false is returned.
    bool insert(K 键, V 值) {
        if (contains(键)) return false;
        位置_.emplace(键, 条目_.size());
        条目_.emplace_back(std::move(键), std::move(值));
        return true;
    }

    // Adds a default value at the end when the key is new.
    V& operator[](const K& 键) {
        auto it = find(键);
        if (it != end()) return it->second;
        insert(键, V{});
        return 条目_.back().second;
    }

    bool erase(const K& 键) {
        auto it = 位置_.find(键);
        if (it == 位置_.end()) return false;
        std::size_t 下标 = it->second;
        位置_.erase(it);
        条目_.erase(条目_.begin() + static_cast<std::ptrdiff_t>(下标));
        for (auto& [k, i] : 位置_)
            if (i > 下标) --i;
        return true;
    }

    void clear() {
        条目_.clear();
        位置_.clear();
    }

    friend bool operator==(const 有序字典& a, const 有序字典& b) { return a.条目_ == b.条目_; }

  private:
    static std::string 键文字(const K& 键) {
        if constexpr (std::is_convertible_v<const K&, std::string>)
            return "「" + std::string(键) + "」";
        else if constexpr (std::is_arithmetic_v<K>)
            return std::to_string(键);
        else
            return "(?)";
    }

    std::vector<value_type> 条目_;
    std::unordered_map<K, std::size_t, Hash> 位置_;
};
