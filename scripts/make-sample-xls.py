#!/usr/bin/python3
"""Makes data/TinyIllustrativeFile.xls from data/TinyIllustrativeFile.txt (the same tableaux).

Run with /usr/bin/python3 (python3-xlwt). Numbers go in as numbers, everything else as text.
The *Complex Coda column holds a structural description in place of its counts (two consonants
of the natural class cns at the right edge), from which the program computes the same counts.
"""
import os
import sys

import xlwt

here = os.path.dirname(os.path.abspath(__file__))
data = os.path.join(here, "..", "data")
source = os.path.join(data, "TinyIllustrativeFile.txt")
target = os.path.join(data, "TinyIllustrativeFile.xls")

book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("Sheet1")
with open(source, encoding="utf-8", newline="") as f:
    lines = [line.rstrip("\r\n") for line in f if line.strip()]
described = lines[0].split("\t").index("*Complex Coda")
for r, line in enumerate(lines):
    for c, cell in enumerate(line.split("\t")):
        if r >= 2 and c == described:
            continue
        if cell == "":
            continue
        try:
            sheet.write(r, c, float(cell) if r >= 2 and c >= 2 else cell)
        except ValueError:
            sheet.write(r, c, cell)
sheet.write(2, described, "\\cns\\cns]")
book.save(target)
print("wrote", os.path.relpath(target), file=sys.stderr)
