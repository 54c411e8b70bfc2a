#include "platform/db/sqlite/ci_as.h"

// In the extension module (tsql_extension.cpp) the engine's routines are
// reached through the table that the loading engine hands over.
#ifdef SCM_TSQL_EXTENSION
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
#endif

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace scm::db::sqlite {
namespace {

struct FoldRun {
  char32_t first, last;
  int stride, offset;
};

constexpr FoldRun kFoldRuns[] = {
#include "platform/db/sqlite/ci_as_folding_table.inc"
};

// The code points around the CJK ideographs that no run folds: most text
// that is not ASCII falls here and needs no search of the runs.
struct Unfolded {
  char32_t first, last;
};
constexpr Unfolded kUnfoldedCjk = [] {
  constexpr char32_t kIdeograph = 0x4E00;
  Unfolded gap{0, 0x10FFFF};
  for (const FoldRun& r : kFoldRuns) {
    if (r.last < kIdeograph && r.last + 1 > gap.first) gap.first = r.last + 1;
    if (r.first > kIdeograph && r.first - 1 < gap.last) gap.last = r.first - 1;
  }
  return gap;
}();
constexpr bool NoRunFoldsIn(Unfolded gap) {
  for (const FoldRun& r : kFoldRuns) {
    if (r.first <= gap.last && r.last >= gap.first) return false;
  }
  return true;
}
static_assert(kUnfoldedCjk.first <= 0x4E00 && kUnfoldedCjk.last >= 0x9FFF && NoRunFoldsIn(kUnfoldedCjk));

constexpr std::array<unsigned char, 128> kAsciiFold = [] {
  std::array<unsigned char, 128> t{};
  for (int c = 0; c < 128; ++c) t[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return t;
}();

// A byte that starts no well-formed character stands for itself, beyond
// every code point, so that any byte string has one reading and the order
// stays total.
constexpr char32_t kStrayByte = 0x110000;

bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The code point at `i`, advancing `i` past it.
char32_t Decode(std::string_view s, size_t& i) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char lead = b(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  size_t extra = lead >= 0xC2 && lead <= 0xDF   ? 1
                 : lead >= 0xE0 && lead <= 0xEF ? 2
                 : lead >= 0xF0 && lead <= 0xF4 ? 3
                                                : 0;
  if (extra == 0 || i + extra >= s.size()) {
    ++i;
    return kStrayByte + lead;
  }
  char32_t c = lead & (0x3F >> extra);
  for (size_t k = 1; k <= extra; ++k) {
    if (!Continuation(b(i + k))) {
      ++i;
      return kStrayByte + lead;
    }
    c = (c << 6) | (b(i + k) & 0x3F);
  }
  i += extra + 1;
  return c;
}

// Without the blanks at the end: U+0020, and U+3000, which compares as it.
inline std::string_view WithoutTrailingBlanks(std::string_view s) {
  while (!s.empty()) {
    if (s.back() == ' ') {
      s.remove_suffix(1);
    } else if (s.size() >= 3 && s.substr(s.size() - 3) == "\xE3\x80\x80") {
      s.remove_suffix(3);
    } else {
      break;
    }
  }
  return s;
}

int Collate(void*, int aBytes, const void* a, int bBytes, const void* b) {
  return CompareCiAs(std::string_view(static_cast<const char*>(a), static_cast<size_t>(aBytes)),
                     std::string_view(static_cast<const char*>(b), static_cast<size_t>(bBytes)));
}

std::string_view TextOf(sqlite3_value* v) {
  const char* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
  return t ? std::string_view(t, static_cast<size_t>(sqlite3_value_bytes(v))) : std::string_view();
}

// like(pattern, text[, escape]): what "text LIKE pattern [ESCAPE escape]"
// calls; SQLite's own folds only ASCII letters.
void Like(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  for (int k = 0; k < argc; ++k) {
    if (sqlite3_value_type(argv[k]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  }
  char32_t escape = 0;
  if (argc == 3) {
    std::string_view e = TextOf(argv[2]);
    size_t at = 0;
    if (!e.empty()) escape = Decode(e, at);
    if (e.empty() || at != e.size()) {
      return sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
    }
  }
  sqlite3_result_int(ctx, LikeCiAs(TextOf(argv[0]), TextOf(argv[1]), escape) ? 1 : 0);
}

}  // namespace

char32_t FoldCiAs(char32_t c) {
  if (c < 128) return kAsciiFold[c];
  if (c >= kUnfoldedCjk.first && c <= kUnfoldedCjk.last) return c;
  // The last run that starts at or before c.
  const FoldRun* end = std::end(kFoldRuns);
  const FoldRun* run = std::upper_bound(std::begin(kFoldRuns), end, c,
                                        [](char32_t v, const FoldRun& r) { return v < r.first; });
  if (run == std::begin(kFoldRuns)) return c;
  --run;
  if (c > run->last || (c - run->first) % static_cast<char32_t>(run->stride) != 0) return c;
  return static_cast<char32_t>(static_cast<int64_t>(c) + run->offset);
}

int CompareCiAs(std::string_view a, std::string_view b) {
  // Most comparisons the engine asks for are of equal keys.
  if (a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0)) return 0;
  a = WithoutTrailingBlanks(a);
  b = WithoutTrailingBlanks(b);
  // The bytes both share compare alike, except for a character that starts
  // among them and runs past the first difference: back to its lead byte
  // (a byte that is no continuation byte starts a character in both texts).
  size_t shorter = std::min(a.size(), b.size());
  size_t same = static_cast<size_t>(std::mismatch(a.data(), a.data() + shorter, b.data()).first - a.data());
  if (same == a.size() && same == b.size()) return 0;
  while (same > 0 && Continuation(static_cast<unsigned char>(a[same - 1]))) --same;
  if (same > 0 && static_cast<unsigned char>(a[same - 1]) >= 0x80) --same;
  size_t i = same, j = same;
  while (i < a.size() && j < b.size()) {
    auto x = static_cast<unsigned char>(a[i]);
    auto y = static_cast<unsigned char>(b[j]);
    char32_t fx, fy;
    if (x < 0x80 && y < 0x80) {
      fx = kAsciiFold[x];
      fy = kAsciiFold[y];
      ++i;
      ++j;
    } else {
      fx = FoldCiAs(Decode(a, i));
      fy = FoldCiAs(Decode(b, j));
    }
    if (fx != fy) return fx < fy ? -1 : 1;
  }
  return (i < a.size()) - (j < b.size());
}

bool EqualFolded(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (FoldCiAs(Decode(a, i)) != FoldCiAs(Decode(b, j))) return false;
  }
  return i == a.size() && j == b.size();
}

bool LikeCiAs(std::string_view pattern, std::string_view text, char32_t escape) {
  // Greedy matching that returns to the last % when a later part fails:
  // with % as the only wildcard of any length this finds a match whenever
  // one exists (_ and [...] each take one character).
  size_t p = 0, t = 0;
  size_t starP = std::string_view::npos, starT = 0;
  while (t < text.size()) {
    if (p < pattern.size()) {
      size_t next = p;
      char32_t c = Decode(pattern, next);
      bool literal = false;
      if (escape && c == escape) {
        // An escape with nothing after it matches nothing.
        if (next >= pattern.size()) return false;
        c = Decode(pattern, next);
        literal = true;
      }
      if (!literal && c == '%') {
        p = next;
        starP = p;
        starT = t;
        continue;
      }
      size_t after = t;
      char32_t d = Decode(text, after);
      if (!literal && c == '[') {
        // [abc], [a-c], [^a]: one character of the class (or, with ^, not
        // of it), by the folded letters. A [ that no ] closes is itself.
        size_t q = next;
        bool negated = false;
        size_t mark = q;
        if (q < pattern.size() && Decode(pattern, mark) == '^') {
          negated = true;
          q = mark;
        }
        bool closed = false, in = false;
        const char32_t fd = FoldCiAs(d);
        while (q < pattern.size()) {
          size_t r = q;
          char32_t lo = Decode(pattern, r);
          if (lo == ']' && q > next + (negated ? 1 : 0)) {
            q = r;
            closed = true;
            break;
          }
          size_t dash = r;
          if (r < pattern.size() && Decode(pattern, dash) == '-' && dash < pattern.size()) {
            size_t end = dash;
            char32_t hi = Decode(pattern, end);
            if (hi != ']') {
              in = in || (fd >= FoldCiAs(lo) && fd <= FoldCiAs(hi));
              q = end;
              continue;
            }
          }
          in = in || fd == FoldCiAs(lo);
          q = r;
        }
        if (closed) {
          if (in != negated) {
            p = q;
            t = after;
            continue;
          }
        } else if (d == '[') {
          p = next;
          t = after;
          continue;
        }
      } else if ((!literal && c == '_') || FoldCiAs(c) == FoldCiAs(d)) {
        p = next;
        t = after;
        continue;
      }
    }
    if (starP == std::string_view::npos) return false;
    Decode(text, starT);
    p = starP;
    t = starT;
  }
  // The text is used up: what is left of the pattern must match nothing.
  while (p < pattern.size()) {
    size_t next = p;
    if (Decode(pattern, next) != '%' || escape == '%') return false;
    p = next;
  }
  return true;
}

void RegisterCiAs(sqlite3* db) {
  sqlite3_create_collation_v2(db, "CI_AS", SQLITE_UTF8, nullptr, Collate, nullptr);
  // The engine's Bloom filters on join keys hash a text by its length in
  // bytes, so a join would lose 'ABC ' against 'abc' (and 'Á' against 'á'
  // wherever the two differ in length). The optimization goes on every
  // connection that compares texts by this collation; the mask names the
  // optimizations turned off, the filter and its pulldown.
  constexpr int kBloomFilter = 0x00080000, kBloomPulldown = 0x00100000;
  sqlite3_test_control(SQLITE_TESTCTRL_OPTIMIZATIONS, db, kBloomFilter | kBloomPulldown);
  int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
  sqlite3_create_function_v2(db, "like", 2, flags, nullptr, Like, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "like", 3, flags, nullptr, Like, nullptr, nullptr, nullptr);
}

}  // namespace scm::db::sqlite
