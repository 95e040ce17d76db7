"""The peer of the .xlsx export: openpyxl in write-only mode writing the same
cells (read from a UTF-8 CSV) to a workbook with the same bold, frozen header.

usage: write_xlsx_openpyxl.py CELLS.csv OUT.xlsx
Prints the seconds spent writing (after reading the CSV) on standard output.
"""
import csv
import sys
import time

from openpyxl import Workbook
from openpyxl.cell import WriteOnlyCell
from openpyxl.styles import Font

with open(sys.argv[1], encoding="utf-8-sig", newline="") as f:
    rows = list(csv.reader(f))

start = time.perf_counter()
book = Workbook(write_only=True)
sheet = book.create_sheet("排序字表")
sheet.freeze_panes = "A2"
bold = Font(bold=True)
header = []
for value in rows[0]:
    cell = WriteOnlyCell(sheet, value=value)
    cell.font = bold
    header.append(cell)
sheet.append(header)
for row in rows[1:]:
    sheet.append([v if v else None for v in row])
book.save(sys.argv[2])
print(time.perf_counter() - start)
