#!/usr/bin/env python3
"""The comparison's reference logic in Python: reference.py LOG prints the text the reference plugins show.

One call of on_line per line, as the plugins get them: lines and characters; the speaker (from after the last
"] " before the first ": ", or after the last blank before it when there is no "] ") counted per name; the words
of the message after that ": ", split on blanks, counted per word; lines per hour from "[HH:".
"""
import sys

lines = 0
characters = 0
words = 0
speakers = {}
word_counts = {}
hours = [0] * 24


def on_line(text):
    global lines, characters, words
    lines += 1
    characters += len(text)
    colon = text.find(": ")
    if colon >= 0:
        start = text.rfind("] ", 0, colon)
        if start >= 0:
            start += 2
        else:
            start = text.rfind(" ", 0, colon) + 1
        speaker = text[start:colon]
        speakers[speaker] = speakers.get(speaker, 0) + 1
        for word in text[colon + 2:].split(" "):
            if word:
                words += 1
                word_counts[word] = word_counts.get(word, 0) + 1
    if text[:1] == "[" and text[3:4] == ":":
        hour = text[1:3]
        if "0" <= hour[0] <= "9" and "0" <= hour[1] <= "9" and int(hour) <= 23:
            hours[int(hour)] += 1


def report():
    top = sorted(speakers.items(), key=lambda item: (-item[1], item[0]))[:5]
    out = [
        "lines: %d" % lines,
        "characters: %d" % characters,
        "words: %d" % words,
        "speakers: %d" % len(speakers),
        "distinct words: %d" % len(word_counts),
        "top speakers: " + ", ".join("%s %d" % item for item in top),
        "lines per hour: " + " ".join(str(n) for n in hours),
    ]
    return "\n".join(out)


def main():
    # Windows-1252 as the program reads logs; a line ends at CR LF, CR or LF.
    with open(sys.argv[1], encoding="cp1252", errors="replace", newline=None) as log:
        for line in log:
            on_line(line[:-1] if line.endswith("\n") else line)
    sys.stdout.buffer.write((report() + "\n").encode("utf-8"))


main()
