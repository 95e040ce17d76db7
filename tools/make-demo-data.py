#!/usr/bin/env python3
"""Regenerates the CSV sources of the demo databases from the Unihan files.

    python3 tools/make-demo-data.py               # writes data/fangyan/ and data/putonghua/
    python3 tools/make-demo-data.py --check       # regenerates in memory, compares with data/
    python3 tools/make-demo-data.py --self-test   # runs the conversion cases only

Reads Unihan_Readings.txt.bz2 and Unihan_DictionaryLikeData.txt.bz2 (Debian's
unicode-data package, /usr/share/unicode by default; --unihan DIR elsewhere).
Standard library only. The build uses the committed CSVs, not this script.
"""

import argparse
import bz2
import csv
import io
import os
import sys
import unicodedata

# ---------------------------------------------------------------------------
# Cantonese: Jyutping to the IPA of Chinese dialect description

JYUTPING_INITIALS = {
    "b": "p", "p": "pʰ", "m": "m", "f": "f",
    "d": "t", "t": "tʰ", "n": "n", "l": "l",
    "g": "k", "k": "kʰ", "ng": "ŋ", "h": "h",
    "gw": "kʷ", "kw": "kʷʰ", "w": "w",
    "z": "ts", "c": "tsʰ", "s": "s", "j": "j",
}

# Every final of the Jyutping scheme, written out rather than composed, so that
# each correspondence can be read and checked on its own line.
JYUTPING_FINALS = {
    # long a
    "aa": "a", "aai": "ai", "aau": "au", "aam": "am", "aan": "an", "aang": "aŋ",
    "aap": "ap", "aat": "at", "aak": "ak",
    # short a
    "a": "ɐ", "ai": "ɐi", "au": "ɐu", "am": "ɐm", "an": "ɐn", "ang": "ɐŋ",
    "ap": "ɐp", "at": "ɐt", "ak": "ɐk",
    # e (ei is its own diphthong)
    "e": "ɛ", "ei": "ei", "eu": "ɛu", "em": "ɛm", "en": "ɛn", "eng": "ɛŋ",
    "ep": "ɛp", "et": "ɛt", "ek": "ɛk",
    # i (lax before velars)
    "i": "i", "iu": "iu", "im": "im", "in": "in", "ing": "ɪŋ",
    "ip": "ip", "it": "it", "ik": "ɪk",
    # o (ou is its own diphthong)
    "o": "ɔ", "oi": "ɔi", "ou": "ou", "om": "ɔm", "on": "ɔn", "ong": "ɔŋ",
    "op": "ɔp", "ot": "ɔt", "ok": "ɔk",
    # u (lax before velars)
    "u": "u", "ui": "ui", "un": "un", "ung": "ʊŋ", "ut": "ut", "uk": "ʊk",
    # yu
    "yu": "y", "yun": "yn", "yut": "yt",
    # oe and eo
    "oe": "œ", "oeng": "œŋ", "oek": "œk",
    "eoi": "ɵy", "eon": "ɵn", "eot": "ɵt",
    # syllabic nasals
    "m": "m̩", "ng": "ŋ̍",
}

# Chao tone values; the entering tones of syllables ending in p, t or k.
JYUTPING_TONES = {"1": "55", "2": "35", "3": "33", "4": "21", "5": "13", "6": "22"}
JYUTPING_CHECKED_TONES = {"1": "5", "3": "3", "6": "2"}

ZERO_INITIAL = "∅"


def jyutping_to_ipa(syllable):
    """'gwok3' -> ('kʷ', 'ɔk', '3'). Raises ValueError on a syllable outside the scheme."""
    if len(syllable) < 2 or syllable[-1] not in JYUTPING_TONES:
        raise ValueError(f"no tone digit 1-6: {syllable!r}")
    body, tone = syllable[:-1], syllable[-1]
    # Two-letter initials first; the empty initial last, so that "ng" and "m"
    # alone are syllabic nasals while "ngo" and "maa" have nasal initials.
    candidates = sorted(JYUTPING_INITIALS, key=len, reverse=True) + [""]
    for initial in candidates:
        if body.startswith(initial) and body[len(initial):] in JYUTPING_FINALS:
            final = body[len(initial):]
            break
    else:
        raise ValueError(f"not a Jyutping syllable: {syllable!r}")
    sheng = JYUTPING_INITIALS[initial] if initial else ZERO_INITIAL
    yun = JYUTPING_FINALS[final]
    if final[-1] in "ptk" and tone in JYUTPING_CHECKED_TONES:
        diao = JYUTPING_CHECKED_TONES[tone]
    else:
        diao = JYUTPING_TONES[tone]
    return sheng, yun, diao


# ---------------------------------------------------------------------------
# Putonghua: Pinyin split into initial, final and tone

PINYIN_INITIALS = ["zh", "ch", "sh", "b", "p", "m", "f", "d", "t", "n", "l",
                   "g", "k", "h", "j", "q", "x", "r", "z", "c", "s"]

# The finals of the Pinyin scheme as its table of finals writes them, plus the
# interjection finals (io, ê) and the syllabic nasals.
PINYIN_FINALS = {
    "a", "o", "e", "ê", "i", "u", "ü", "er",
    "ai", "ei", "ao", "ou", "an", "en", "ang", "eng", "ong",
    "ia", "io", "ie", "iao", "iou", "ian", "in", "iang", "ing", "iong",
    "ua", "uo", "uai", "uei", "uan", "uen", "uang", "ueng",
    "üe", "üan", "ün",
    "m", "n", "ng",
}

# Combining tone marks; the diaeresis of ü and the circumflex of ê are letters.
PINYIN_TONE_MARKS = {"\u0304": "55", "\u0301": "35", "\u030C": "214", "\u0300": "51"}
PINYIN_NEUTRAL_TONE = "0"


def _pinyin_combines(initial, final):
    """Whether the scheme lets this initial stand before this final."""
    if final in ("m", "n", "ng"):
        return initial in ("", "h")
    if final in ("er", "ê", "ueng"):
        return initial == ""
    if initial in ("j", "q", "x"):
        return final[0] in "iü"
    if final[0] == "ü":
        return initial == "" or initial in ("n", "l") and final in ("ü", "üe")
    if final[0] == "i" and final != "i":
        return initial in ("", "b", "p", "m", "d", "t", "n", "l")
    if final == "i":
        return initial not in ("f", "g", "k", "h")
    return True


def pinyin_split(syllable):
    """'quán' -> ('q', 'üan', '35'). Raises ValueError on a syllable outside the scheme."""
    tone = PINYIN_NEUTRAL_TONE
    letters = []
    for ch in unicodedata.normalize("NFD", syllable):
        if ch in PINYIN_TONE_MARKS:
            if tone != PINYIN_NEUTRAL_TONE:
                raise ValueError(f"two tone marks: {syllable!r}")
            tone = PINYIN_TONE_MARKS[ch]
        else:
            letters.append(ch)
    body = unicodedata.normalize("NFC", "".join(letters))
    if not body:
        raise ValueError(f"empty syllable: {syllable!r}")

    if body in ("m", "n", "ng"):          # syllabic nasals
        initial, final = "", body
    elif body in ("hm", "hng"):
        initial, final = "h", body[1:]
    elif body[0] == "y":
        rest = body[1:]
        if rest.startswith("u"):          # yu, yue, yuan, yun
            final = "ü" + rest[1:]
        elif rest.startswith("i"):        # yi, yin, ying
            final = rest
        else:                             # ya, yo, ye, yao, you, yan, yang, yong
            final = "i" + rest
        initial = ""
    elif body[0] == "w":
        rest = body[1:]
        final = rest if rest.startswith("u") else "u" + rest   # wu; wa, wo, wei, wen ...
        initial = ""
    else:
        initial = next((i for i in PINYIN_INITIALS if body.startswith(i)), "")
        final = body[len(initial):]
        if initial in ("j", "q", "x") and final.startswith("u"):
            final = "ü" + final[1:]               # ju, jue, juan, jun
        elif initial:
            # iu, ui, un are the written short forms of iou, uei, uen.
            final = {"iu": "iou", "ui": "uei", "un": "uen"}.get(final, final)

    if final not in PINYIN_FINALS or not _pinyin_combines(initial, final):
        raise ValueError(f"not a Pinyin syllable: {syllable!r}")
    return initial or ZERO_INITIAL, final, tone


# ---------------------------------------------------------------------------
# Conversion cases, run by --self-test

JYUTPING_CASES = [
    ("baa1", ("p", "a", "55")),
    ("paa4", ("pʰ", "a", "21")),
    ("ngo5", ("ŋ", "ɔ", "13")),
    ("ngaau4", ("ŋ", "au", "21")),
    ("ng5", ("∅", "ŋ̍", "13")),       # syllabic ng, not the initial ng
    ("m4", ("∅", "m̩", "21")),
    ("hm6", ("h", "m̩", "22")),
    ("hng6", ("h", "ŋ̍", "22")),
    ("mui4", ("m", "ui", "21")),
    ("gwok3", ("kʷ", "ɔk", "3")),     # checked: 3 -> 3
    ("kwan4", ("kʷʰ", "ɐn", "21")),
    ("gaau3", ("k", "au", "33")),
    ("gau2", ("k", "ɐu", "35")),
    ("aa3", ("∅", "a", "33")),
    ("uk1", ("∅", "ʊk", "5")),        # checked: 1 -> 5
    ("baak6", ("p", "ak", "2")),      # checked: 6 -> 2
    ("jat1", ("j", "ɐt", "5")),
    ("sap6", ("s", "ɐp", "2")),
    ("sik1", ("s", "ɪk", "5")),
    ("sing1", ("s", "ɪŋ", "55")),
    ("dung1", ("t", "ʊŋ", "55")),
    ("leng3", ("l", "ɛŋ", "33")),
    ("sek3", ("s", "ɛk", "3")),
    ("nei5", ("n", "ei", "13")),
    ("gou1", ("k", "ou", "55")),
    ("jyu4", ("j", "y", "21")),
    ("jyut6", ("j", "yt", "2")),
    ("syun1", ("s", "yn", "55")),
    ("seoi2", ("s", "ɵy", "35")),
    ("ceon1", ("tsʰ", "ɵn", "55")),
    ("ceot1", ("tsʰ", "ɵt", "5")),
    ("zoek3", ("ts", "œk", "3")),
    ("hoeng1", ("h", "œŋ", "55")),
    ("hoe1", ("h", "œ", "55")),
    ("zi2", ("ts", "i", "35")),
    ("tin1", ("tʰ", "in", "55")),
    ("kit3", ("kʰ", "it", "3")),
    ("fong1", ("f", "ɔŋ", "55")),
    ("wu4", ("w", "u", "21")),
    ("oi3", ("∅", "ɔi", "33")),
    ("dak2", ("t", "ɐk", "35")),      # a changed tone on a checked syllable keeps its value
]

JYUTPING_BAD = ["baa", "baa7", "1", "xaa1", "gw1", "aay1", "ngx5", ""]

PINYIN_CASES = [
    ("bā", ("b", "a", "55")),
    ("zhī", ("zh", "i", "55")),
    ("shuāng", ("sh", "uang", "55")),
    ("yī", ("∅", "i", "55")),
    ("yǎn", ("∅", "ian", "214")),
    ("yīng", ("∅", "ing", "55")),
    ("yǒu", ("∅", "iou", "214")),
    ("yōng", ("∅", "iong", "55")),
    ("yō", ("∅", "io", "55")),
    ("yú", ("∅", "ü", "35")),
    ("yuè", ("∅", "üe", "51")),
    ("yuán", ("∅", "üan", "35")),
    ("yùn", ("∅", "ün", "51")),
    ("wǔ", ("∅", "u", "214")),
    ("wǒ", ("∅", "uo", "214")),
    ("wèi", ("∅", "uei", "51")),
    ("wēng", ("∅", "ueng", "55")),
    ("jū", ("j", "ü", "55")),
    ("quán", ("q", "üan", "35")),
    ("xùn", ("x", "ün", "51")),
    ("jué", ("j", "üe", "35")),
    ("lǜ", ("l", "ü", "51")),
    ("nüè", ("n", "üe", "51")),
    ("lù", ("l", "u", "51")),
    ("liù", ("l", "iou", "51")),
    ("duì", ("d", "uei", "51")),
    ("lùn", ("l", "uen", "51")),
    ("ér", ("∅", "er", "35")),
    ("ài", ("∅", "ai", "51")),
    ("de", ("d", "e", "0")),
    ("ḿ", ("∅", "m", "35")),
    ("m̀", ("∅", "m", "51")),
    ("ňg", ("∅", "ng", "214")),
    ("ń", ("∅", "n", "35")),
    ("hm", ("h", "m", "0")),
    ("hng", ("h", "ng", "0")),
    ("ê̄", ("∅", "ê", "55")),
    ("ề", ("∅", "ê", "51")),
    ("mā", ("m", "a", "55")),
    ("nǚ", ("n", "ü", "214")),
]

PINYIN_BAD = ["", "ja", "xong", "bx", "zhü", "lüan", "āá", "kiu", "gi", "shian", "wv",
              "bng", "ker", "dueng"]


def self_test():
    failures = []
    for syllable, expected in JYUTPING_CASES:
        try:
            got = jyutping_to_ipa(syllable)
        except ValueError as error:
            got = f"ValueError: {error}"
        if got != expected:
            failures.append(f"jyutping {syllable!r}: expected {expected}, got {got}")
    for syllable in JYUTPING_BAD:
        try:
            got = jyutping_to_ipa(syllable)
            failures.append(f"jyutping {syllable!r}: expected an error, got {got}")
        except ValueError:
            pass
    for syllable, expected in PINYIN_CASES:
        try:
            got = pinyin_split(syllable)
        except ValueError as error:
            got = f"ValueError: {error}"
        if got != expected:
            failures.append(f"pinyin {syllable!r}: expected {expected}, got {got}")
    for syllable in PINYIN_BAD:
        try:
            got = pinyin_split(syllable)
            failures.append(f"pinyin {syllable!r}: expected an error, got {got}")
        except ValueError:
            pass
    for line in failures:
        print("FAIL", line)
    total = len(JYUTPING_CASES) + len(JYUTPING_BAD) + len(PINYIN_CASES) + len(PINYIN_BAD)
    print(f"{total - len(failures)} of {total} conversion cases pass")
    return not failures


# ---------------------------------------------------------------------------
# Reading Unihan and writing the tables

WANTED_FIELDS = {"kCantonese", "kFrequency", "kTGHZ2013"}


def read_unihan(directory):
    """{code point: {field: value}} for the fields used here."""
    entries = {}
    for name in ("Unihan_Readings.txt.bz2", "Unihan_DictionaryLikeData.txt.bz2"):
        with bz2.open(os.path.join(directory, name), "rt", encoding="utf-8") as f:
            for line in f:
                if line.startswith("#") or not line.strip():
                    continue
                code, field, value = line.rstrip("\n").split("\t", 2)
                if field in WANTED_FIELDS:
                    entries.setdefault(int(code[2:], 16), {})[field] = value
    return entries


def unihan_version(directory):
    with bz2.open(os.path.join(directory, "Unihan_Readings.txt.bz2"), "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("# Unicode version:"):
                return line.split(":", 1)[1].strip()
            if not line.startswith("#"):
                break
    return "unknown"


def cantonese_rows(entries, problems):
    """ziyinku: one row per kCantonese reading of each character with a kFrequency."""
    chars = sorted((int(fields["kFrequency"]), code)
                   for code, fields in entries.items() if "kFrequency" in fields)
    rows = []
    for _, code in chars:
        readings = entries[code].get("kCantonese", "").split()
        if not readings:
            problems.append(f"U+{code:04X} {chr(code)}: kFrequency but no kCantonese")
        for reading in readings:
            try:
                sheng, yun, diao = jyutping_to_ipa(reading)
            except ValueError as error:
                problems.append(f"U+{code:04X} {chr(code)}: {error}")
                continue
            rows.append([len(rows) + 1, chr(code), sheng, yun, diao])
    return rows


def tghz_readings(entries, problems, codes=None):
    """[(dictionary location, code point, pinyin)] of kTGHZ2013, in dictionary order.

    A value is 'loc[,loc...]:reading' items separated by spaces, loc being
    page.position in the dictionary of the General Standard Chinese Characters.
    """
    readings = []
    for code, fields in entries.items():
        if "kTGHZ2013" not in fields or (codes is not None and code not in codes):
            continue
        for item in fields["kTGHZ2013"].split():
            locations, _, pinyin = item.partition(":")
            if not pinyin:
                problems.append(f"U+{code:04X}: malformed kTGHZ2013 item {item!r}")
                continue
            first = min(tuple(int(part) for part in loc.split(".")) for loc in locations.split(","))
            readings.append((first, code, pinyin))
    readings.sort()
    return readings


def putonghua_rows(readings, problems):
    rows = []
    for _, code, pinyin in readings:
        try:
            initial, final, tone = pinyin_split(pinyin)
        except ValueError as error:
            problems.append(f"U+{code:04X} {chr(code)}: {error}")
            continue
        rows.append([len(rows) + 1, chr(code), initial, final, tone])
    return rows


def csv_text(header, rows):
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\n")
    writer.writerow(header)
    writer.writerows(rows)
    return out.getvalue()


def build_tables(entries):
    """{relative path: CSV text}, and the list of readings that could not be converted."""
    problems = []
    tables = {}
    tables[os.path.join("fangyan", "ziyinku.csv")] = csv_text(
        ["ID:long", "zimu:text(10)", "sheng:text(10)", "yun:text(10)", "diao:text(10)"],
        cantonese_rows(entries, problems))
    header = ["编号:long", "字:text(10)", "声母:text(10)", "韵母:text(10)", "声调:text(10)"]
    tables[os.path.join("putonghua", "普通话字表.csv")] = csv_text(
        header, putonghua_rows(tghz_readings(entries, problems), problems))
    # The most frequent characters (kFrequency 1): a short second table.
    common = {code for code, fields in entries.items() if fields.get("kFrequency") == "1"}
    tables[os.path.join("putonghua", "常用字表.csv")] = csv_text(
        header, putonghua_rows(tghz_readings(entries, [], common), problems))
    return tables, problems


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--unihan", default="/usr/share/unicode",
                        help="folder holding the Unihan_*.txt.bz2 files")
    parser.add_argument("--out", default=os.path.join(root, "data"), help="data folder")
    parser.add_argument("--check", action="store_true",
                        help="compare with the CSVs in the data folder instead of writing them")
    parser.add_argument("--self-test", action="store_true", help="run the conversion cases only")
    args = parser.parse_args()

    if not self_test():
        return 1
    if args.self_test:
        return 0

    entries = read_unihan(args.unihan)
    tables, problems = build_tables(entries)
    for line in problems:
        print("not converted:", line, file=sys.stderr)

    stale = []
    for relative, text in tables.items():
        path = os.path.join(args.out, relative)
        rows = text.count("\n") - 1
        if args.check:
            try:
                with open(path, encoding="utf-8", newline="") as f:
                    same = f.read() == text
            except FileNotFoundError:
                same = False
            print(f"{relative}: {rows} records, {'up to date' if same else 'DIFFERS'}")
            if not same:
                stale.append(relative)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path + ".tmp", "w", encoding="utf-8", newline="") as f:
                f.write(text)
            os.replace(path + ".tmp", path)
            print(f"{relative}: {rows} records")
    print(f"Unihan {unihan_version(args.unihan)}; {len(problems)} readings not converted")
    return 1 if problems or stale else 0


if __name__ == "__main__":
    sys.exit(main())
