/*
 * Flattens the state aggregates into an ordered map from dotted names, such as
 * levelstate.level[2].enemies.size, to text, and compares two such maps. Records are walked
 * through fields() with a Dump visitor. Each field goes to the put overload for its type, so
 * records and vectors recurse down to plain values.
 */
#include "game/statedump.hpp"

#include <cstdio>
#include <type_traits>

#include "game/fields.hpp"
#include "game/state.hpp"

namespace qh {

namespace {


using Out = xstatedump;

// %.9g keeps nine significant digits, enough to tell any two floats apart, so 0.2f prints as
// 0.200000003 and a tiny drift still shows as a difference.
std::string num(double v) {
    char b[40];
    std::snprintf(b, sizeof b, "%.9g", v);
    return b;
}

void put(Out& o, const std::string& k, const std::string& v) { o[k] = "\"" + v + "\""; }
void put(Out& o, const std::string& k, bool v) { o[k] = v ? "true" : "false"; }
template <typename T>
    requires std::is_arithmetic_v<T>
void put(Out& o, const std::string& k, T v) {
    o[k] = std::is_floating_point_v<T> ? num(static_cast<double>(v)) : std::to_string(v);
}
void put(Out& o, const std::string& k, Rectangle r) {
    o[k] = num(r.x) + "," + num(r.y) + "," + num(r.width) + "," + num(r.height);
}
void put(Out& o, const std::string& k, Vector2 v) { o[k] = num(v.x) + "," + num(v.y); }
void put(Out& o, const std::string& k, Color c) {
    o[k] = std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}
void put(Out& o, const std::string& k, const Camera2D& c) {
    put(o, k + ".offset", c.offset);
    put(o, k + ".target", c.target);
    put(o, k + ".rotation", c.rotation);
    put(o, k + ".zoom", c.zoom);
}

struct Dump;

// Declared ahead so the vector and record overloads can call each other, since a record holds
// vectors of records, as rooms hold blocks.
template <typename T>
void put(Out& o, const std::string& k, const std::vector<T>& list);

// Any record of fields.hpp: each of its fields under the record's name.
template <typename R>
    requires std::is_class_v<R>
void put(Out& o, const std::string& k, const R& r);

template <typename T>
void put(Out& o, const std::string& k, const std::vector<T>& list) {
    // The size comes first in its own entry, so a list that shrinks to zero still leaves a value
    // to compare.
    o[k + ".size"] = std::to_string(list.size());
    for (size_t i = 0; i < list.size(); i++) {
        // vector<bool> yields proxy objects, which would match the record overload; the cast picks
        // the bool overload.
        if constexpr (std::is_same_v<T, bool>) put(o, k + "[" + std::to_string(i) + "]", static_cast<bool>(list[i]));
        else put(o, k + "[" + std::to_string(i) + "]", list[i]);
    }
}

struct Dump {
    Out& o;
    const std::string& k;
    // fields() calls this once per field with its name and Keep mark; fields marked Keep::log are
    // left out of the dump.
    template <typename T>
    void operator()(const char* name, const T& field, Keep keep) {
        if constexpr (isHandle<T>::value) {
            // Loaded handles have no value; a list of them shows how many there are.
            if constexpr (isVector<T>::value) o[k + "." + name + ".size"] = std::to_string(field.size());
        } else if (keep != Keep::log) {
            put(o, k + "." + name, field);
        }
    }
};

template <typename R>
    requires std::is_class_v<R>
void put(Out& o, const std::string& k, const R& r) {
    Dump d{o, k};
    // fields() takes a non-const record; Dump only reads from it.
    fields(d, const_cast<R&>(r));
}

}  // namespace

xstatedump statedump() {
    Out o;
    put(o, "units", units);
    put(o, "screen", screen);
    put(o, "levelstate", levelstate);
    put(o, "playerstate", playerstate);
    put(o, "enemystate", enemystate);
    put(o, "combatstate", combatstate);
    put(o, "textstate", textstate);
    put(o, "shopstate", shopstate);
    put(o, "bonusstate", bonusstate);
    put(o, "runstate", runstate);
    put(o, "optionstate", optionstate);
    put(o, "inputstate", inputstate);
    put(o, "audiostate", audiostate);
    put(o, "spritestate", spritestate);
    return o;
}

std::vector<std::string> dumpdiff(const xstatedump& a, const xstatedump& b, const std::vector<std::string>& skip) {
    std::vector<std::string> out;
    // A skip entry must be a full leading name: runstate.times skips runstate.times.size and
    // runstate.times[0], while times alone skips nothing under runstate.
    auto skipped = [&](const std::string& k) {
        // A name is skipped with everything under it, but "times" does not skip "timeson".
        for (const std::string& s : skip)
            if (k.compare(0, s.size(), s) == 0 && (k.size() == s.size() || k[s.size()] == '.' || k[s.size()] == '['))
                return true;
        return false;
    };
    // Both maps are sorted by name. The smaller key is taken from its side alone and reported with
    // (none) on the other.
    auto ia = a.begin(), ib = b.begin();
    while (ia != a.end() || ib != b.end()) {
        if (ib == b.end() || (ia != a.end() && ia->first < ib->first)) {
            if (!skipped(ia->first)) out.push_back(ia->first + ": " + ia->second + " / (none)");
            ++ia;
        } else if (ia == a.end() || ib->first < ia->first) {
            if (!skipped(ib->first)) out.push_back(ib->first + ": (none) / " + ib->second);
            ++ib;
        } else {
            if (ia->second != ib->second && !skipped(ia->first))
                out.push_back(ia->first + ": " + ia->second + " / " + ib->second);
            ++ia;
            ++ib;
        }
    }
    return out;
}

}  // namespace qh
