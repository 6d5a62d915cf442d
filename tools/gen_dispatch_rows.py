#!/usr/bin/env python3
"""Writes game/dispatch_rows.inc, one RVZ_ROW line per dispatch row in address order.

Input: a CSV with the columns address ($BB:AAAA), names (first name used), variants
(M0X0+M0X1+... or none) and the batch number (column given by --batch-column). A row without a name is called
bank_BB_AAAA. Each variant slot is `_` (no native variant), `S` (native variant
planned, not built yet: the table holds null and callers run the interpreter) or
`B` (built: the table points at Name_MxXy). With --keep, the B marks of an existing
file are carried over, so regenerating never unbuilds a routine.

Usage: gen_dispatch_rows.py INVENTORY.csv [--out game/dispatch_rows.inc] [--keep]
"""
import argparse
import csv
import re
import sys

VARIANTS = ["M0X0", "M0X1", "M1X0", "M1X1"]
ROW_RE = re.compile(r"RVZ_ROW\(0x([0-9A-F]{6}), (\w+), (\d+), (\w), (\w), (\w), (\w)\)")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("csv")
    ap.add_argument("--out", default="game/dispatch_rows.inc")
    ap.add_argument("--keep", action="store_true")
    ap.add_argument("--batch-column", default="piece", help="CSV column holding the batch number")
    args = ap.parse_args()

    built = {}
    if args.keep:
        try:
            for line in open(args.out):
                m = ROW_RE.search(line)
                if m:
                    built[int(m.group(1), 16)] = [m.group(4 + i) == "B" for i in range(4)]
        except FileNotFoundError:
            pass

    rows = []
    for r in csv.DictReader(open(args.csv)):
        bank, addr = r["address"].lstrip("$").split(":")
        pc = int(bank, 16) << 16 | int(addr, 16)
        names = r["names"].split()
        name = names[0] if names else "bank_%s_%s" % (bank.upper(), addr.upper())
        have = set(r["variants"].split("+")) if r["variants"] != "none" else set()
        marks = []
        for i, v in enumerate(VARIANTS):
            if v not in have:
                marks.append("_")
            elif built.get(pc, [False] * 4)[i]:
                marks.append("B")
            else:
                marks.append("S")
        rows.append((pc, name, int(r[args.batch_column]), marks))
    rows.sort()
    for a, b in zip(rows, rows[1:]):
        if a[0] >= b[0]:
            sys.exit("rows out of order or repeated at $%06X" % b[0])

    with open(args.out, "w") as out:
        out.write("// Dispatch rows in strictly ascending address order:\n")
        out.write("// RVZ_ROW(pc24, Name, batch, M0X0, M0X1, M1X0, M1X1), each slot\n")
        out.write("// _ = no native variant, S = planned (runs in the interpreter until\n")
        out.write("// built), B = built (the table points at Name_MxXy). Building a variant\n")
        out.write("// changes its S to B.\n")
        for pc, name, batch, marks in rows:
            out.write("RVZ_ROW(0x%06X, %s, %d, %s)\n" % (pc, name, batch, ", ".join(marks)))
    print("%d rows written to %s" % (len(rows), args.out))


if __name__ == "__main__":
    main()
