#pragma once
// What the level build's one walk over its placed patterns collects: one list per kind of part,
// filled set after set, with each set's share of every list. The kinds are the one list Ts; a
// kind added there (the enemy spots) is collected by the same walk and read with Of<T>(set).
// Parts of an inactive object are kept only for the kinds whose PartRule says so. Kinds and casts
// come from the engine's per-class tables (engine::ComponentKinds, engine::ComponentCast).
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"

// Whether a kind is kept from inactive objects too (PathSegment: an alternative switched on later
// runs, so it is measured with the rest).
template <class T> struct PartRule {
    static constexpr bool inactiveToo = false;
};

template <class... Ts> class PatternParts {
public:
    static constexpr std::size_t kKinds = sizeof...(Ts);
    static_assert(kKinds <= 32);

    // Empty lists, `sets` empty shares; `perSet` parts of each kind are expected per set.
    void Reset(std::size_t sets, std::size_t perSet) {
        (List<Ts>().clear(), ...);
        (List<Ts>().reserve(perSet * sets), ...);
        shares_.assign(sets, Share{});
    }
    // The parts of set `set` start at the lists' current ends.
    void Open(std::size_t set) { shares_[set].begin = Sizes(); }
    void Close(std::size_t set) { shares_[set].end = Sizes(); }

    // Keeps `c` in the list of every kind it is (of an inactive object, only the kinds kept from
    // inactive objects). Bit i of the answer: it was kept as the i-th kind.
    std::uint32_t Sort(engine::Component& c, bool active) {
        const std::uint32_t kinds = engine::ComponentKinds<Ts...>(c);
        if (kinds == 0) return 0;  // most components: one lookup
        std::uint32_t kept = 0;
        std::size_t i = 0;
        ((kept |= (kinds >> i & 1u) ? Take<Ts>(c, active) << i : 0u, ++i), ...);
        return kept;
    }
    template <class T> static constexpr std::uint32_t Bit() { return 1u << IndexOf<T>(); }

    template <class T> const std::vector<T*>& All() const { return std::get<std::vector<T*>>(lists_); }
    template <class T> T* Last() const { return All<T>().back(); }
    // Set `set`'s share of the list of T, valid until the next Reset.
    template <class T> std::span<T* const> Of(std::size_t set) const {
        const Share& s = shares_[set];
        constexpr std::size_t k = IndexOf<T>();
        return std::span<T* const>(All<T>().data() + s.begin[k], s.end[k] - s.begin[k]);
    }

private:
    struct Share {
        std::array<std::size_t, kKinds> begin{}, end{};
    };

    template <class T> std::vector<T*>& List() { return std::get<std::vector<T*>>(lists_); }
    template <class T> static constexpr std::size_t IndexOf() {
        std::size_t i = 0, found = kKinds;
        ((std::is_same_v<T, Ts> ? (found = i, ++i) : ++i), ...);
        static_assert(((std::is_same_v<T, Ts> ? 1 : 0) + ...) == 1, "T is not one of the kinds");
        return found;
    }
    template <class T> std::uint32_t Take(engine::Component& c, bool active) {
        if (!active && !PartRule<T>::inactiveToo) return 0;
        T* part = engine::ComponentCast<T>(&c);
        if (!part) return 0;
        List<T>().push_back(part);
        return 1;
    }
    std::array<std::size_t, kKinds> Sizes() const { return {All<Ts>().size()...}; }

    std::tuple<std::vector<Ts*>...> lists_;
    std::vector<Share> shares_;
};
