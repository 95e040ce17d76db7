#!/usr/bin/python3
"""Writes the messy field table as an Excel workbook, with the cell types a
linguist typing the values into Excel gets: IDs kept as text, a tone of
digits a number, a tone like 2024-03-05 a date; everything else as text.

Usage: write-messy-workbook.py ROWS.json OUT.xlsx
ROWS.json holds [[ID, zimu, sheng, yun, diao], ...], null for an empty cell.
"""
import datetime
import json
import re
import sys

import openpyxl


def tone_cell(tone):
    if tone is None:
        return None
    if re.fullmatch(r"[0-9]+", tone):
        return int(tone)
    if re.fullmatch(r"[0-9]{4}-[0-9]{2}-[0-9]{2}", tone):
        return datetime.datetime.strptime(tone, "%Y-%m-%d")
    return tone


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        rows = json.load(f)
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "ziyinku"
    sheet.append(["ID", "zimu", "sheng", "yun", "diao"])
    for id_, zimu, sheng, yun, diao in rows:
        sheet.append([id_, zimu, sheng, yun, tone_cell(diao)])
    book.save(sys.argv[2])


if __name__ == "__main__":
    main()
