#pragma once
// A first-in first-out queue of at most N values held in place: filled and
// drained over and over (a course's next items), it never allocates. Values
// are read front to back through plain pointers, so the standard algorithms
// work on it.
#include <array>
#include <cstddef>

namespace engine
{

template <typename T, std::size_t N>
class FixedQueue
{
public:
    FixedQueue() = default;
    template <typename It>
    FixedQueue(It first, It last)
    {
        for (; first != last; ++first) push_back(*first);
    }

    bool empty() const { return head_ == tail_; }
    std::size_t size() const { return tail_ - head_; }
    static constexpr std::size_t capacity() { return N; }
    // False when full: the value is not kept.
    bool push_back(const T& value)
    {
        if (empty())
            head_ = tail_ = 0;
        if (tail_ == N)
            return false;
        items_[tail_++] = value;
        return true;
    }
    void pop_front()
    {
        if (!empty())
            ++head_;
    }
    const T& front() const { return items_[head_]; }
    const T& operator[](std::size_t i) const { return items_[head_ + i]; }
    const T* begin() const { return items_.data() + head_; }
    const T* end() const { return items_.data() + tail_; }

private:
    std::array<T, N> items_{};
    std::size_t head_ = 0;
    std::size_t tail_ = 0;
};

}  // namespace engine
