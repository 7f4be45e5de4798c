/*
 * Generates deterministic test data for the benchmarks. A WordMaker owns one Mersenne Twister
 * seeded once, and every word, phrase and pick draws from it in call order, so the same seed and
 * the same calls give the same text, while any extra call shifts everything drawn after it.
 * DistinctWords pulls texts from a maker until it holds the requested number of distinct TextKey
 * values. MakeItem turns each text into a registry item with fixed field values.
 */
#pragma once

#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "store/keys.h"
#include "store/list_handler.h"

namespace vorlin::bench {

// Pronounceable made-up words from syllables, deterministic for a seed, so that the
// benchmarks see word shapes and shared beginnings like those of real text.
class WordMaker {
  public:
    explicit WordMaker(unsigned seed) : random_(seed) {}

    // Each syllable is an onset, a vowel and a coda, drawn in that order. Onsets and codas include
    // empty strings, so a syllable can be as short as one vowel, for example "" + "a" + "" gives
    // "a", and "st" + "ea" + "" gives "stea". The syllable count is drawn inclusively from
    // [minimum, maximum], so callers must keep minimum no greater than maximum.
    std::u16string Word(int minimum_syllables = 1, int maximum_syllables = 4) {
        static const char* const kOnsets[] = {"b",  "c",  "d",  "f",  "g",  "h",  "k",  "l",  "m",
                                              "n",  "p",  "r",  "s",  "t",  "v",  "w",  "st", "tr",
                                              "pr", "ch", "sh", "th", "gr", "pl", "br", "cl", ""};
        static const char* const kVowels[] = {"a", "e", "i", "o", "u", "ea", "ou", "io", "ai"};
        // The empty coda is listed twice, so 2 of the 11 equally likely picks end a syllable with
        // no coda.
        static const char* const kCodas[] = {"",  "",   "n",  "r",  "s", "t",
                                             "l", "nd", "ng", "rt", "ck"};
        std::uniform_int_distribution<int> syllables(minimum_syllables, maximum_syllables);
        std::u16string word;
        const int count = syllables(random_);
        for (int index = 0; index < count; ++index) {
            Append(word, Pick(kOnsets));
            Append(word, Pick(kVowels));
            Append(word, Pick(kCodas));
        }
        return word;
    }

    // The phrase holds 2 to 4 words joined by single spaces, each with the default 1 to 4
    // syllables. The first word is drawn before the word count, and that order is part of the
    // deterministic sequence.
    std::u16string Phrase() {
        std::uniform_int_distribution<int> words(2, 4);
        std::u16string phrase = Word();
        const int count = words(random_);
        for (int index = 1; index < count; ++index) {
            phrase += u' ';
            phrase += Word();
        }
        return phrase;
    }

    // Drawing from the returned generator advances the same stream, which changes every word made
    // afterwards.
    std::mt19937& Random() { return random_; }

  private:
    // N is deduced from the array, so each entry, at indices 0 to N-1 inclusive, is equally
    // likely.
    template <std::size_t N>
    const char* Pick(const char* const (&choices)[N]) {
        return choices[std::uniform_int_distribution<std::size_t>(0, N - 1)(random_)];
    }
    // Each byte is widened to one UTF-16 unit, which is correct only because every table entry is
    // ASCII.
    static void Append(std::u16string& text, const char* ascii) {
        for (; *ascii != 0; ++ascii) {
            text.push_back(static_cast<char16_t>(*ascii));
        }
    }

    std::mt19937 random_;
};

// `count` distinct triggers, as the editor would file them.
inline std::vector<std::u16string> DistinctWords(WordMaker& maker, std::size_t count,
                                                 bool phrases_too = false) {
    std::vector<std::u16string> words;
    // Texts are deduplicated by TextKey, not by their characters, so two texts with equal keys
    // count once. The loop ends only once the maker has produced count distinct keys.
    std::unordered_set<std::int64_t> keys;
    while (words.size() < count) {
        std::u16string word =
            (phrases_too && words.size() % 3 == 2) ? maker.Phrase() : maker.Word(2, 4);
        if (keys.insert(TextKey(word)).second) {
            words.push_back(std::move(word));
        }
    }
    return words;
}

inline std::unique_ptr<TItem> MakeItem(TItemKind kind, const std::u16string& trigger) {
    auto item = std::make_unique<TItem>(45000.0, trigger, u"replacement text for " + trigger);
    item->pKind = kind;
    item->pMnemonic = trigger;
    // The key is derived from the trigger, so look-ups by the trigger text find the item. Callers
    // clear the replacement or mnemonic for kinds that do not use them.
    item->pKey = TextKey(trigger);
    item->pCount = 1;
    item->pTrigger = {9, 13, 32};
    return item;
}

}  // namespace vorlin::bench
