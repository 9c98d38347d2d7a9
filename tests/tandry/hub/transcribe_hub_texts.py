#!/usr/bin/env python3
"""Turns the rows of a text table (markdown: | `TXT_NAME` | "EN" | "FR" | ... | "CN" |) read from
standard input into the C++ rows that HubInteractTest compares the hub's text tables with:
    {"TXT_NAME", {"EN", "FR", "DE", "IT", "SP", "JP", "KR", "CN"}},
Lines that are not such rows are skipped. Usage: transcribe_hub_texts.py < table.md > HubInteractTexts.inc
"""
import re
import sys

ROW = re.compile(r'^\|\s*`(TXT_[A-Z_]+)`\s*\|(.*)\|\s*$')
CELL = re.compile(r'"((?:[^"\\]|\\.)*)"')


def cpp(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


def main():
    out = ['// Written by transcribe_hub_texts.py from the interaction screen\'s text table; do not edit.']
    for line in sys.stdin:
        row = ROW.match(line.strip())
        if not row:
            continue
        cells = [c.strip() for c in row.group(2).split('|')]
        texts = []
        for cell in cells:
            quoted = CELL.fullmatch(cell)
            if not quoted:
                sys.exit('a cell of %s is not one quoted text: %r' % (row.group(1), cell))
            texts.append(quoted.group(1))
        if len(texts) != 8:
            sys.exit('%s has %d texts, not 8' % (row.group(1), len(texts)))
        out.append('{%s, {%s}},' % (cpp(row.group(1)), ', '.join(cpp(t) for t in texts)))
    if len(out) == 1:
        sys.exit('no table rows on the input')
    sys.stdout.write('\n'.join(out) + '\n')


if __name__ == '__main__':
    main()
