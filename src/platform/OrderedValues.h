#pragma once
// Named values kept in the order they were first set: an analytics event's
// parameters reach the sinks in the order the game lists them.
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace platform
{

template <typename Value>
class OrderedValues
{
public:
    using Entry = std::pair<std::string, Value>;

    OrderedValues() = default;
    OrderedValues(std::initializer_list<Entry> entries)
    {
        for (const Entry& e : entries) (*this)[e.first] = e.second;
    }

    // The value under `key`, added at the end when new.
    Value& operator[](const std::string& key)
    {
        for (Entry& e : entries_)
            if (e.first == key)
                return e.second;
        entries_.emplace_back(key, Value{});
        return entries_.back().second;
    }
    const Value* Find(const std::string& key) const
    {
        for (const Entry& e : entries_)
            if (e.first == key)
                return &e.second;
        return nullptr;
    }
    const Value& at(const std::string& key) const
    {
        if (const Value* v = Find(key))
            return *v;
        throw std::out_of_range("no value named " + key);
    }
    std::size_t count(const std::string& key) const { return Find(key) ? 1 : 0; }
    void emplace(const std::string& key, Value value) { (*this)[key] = std::move(value); }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    typename std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    typename std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace platform
