"""Reads an exported file back with readers that share no code with the
program, and prints what a person would see, for the export tests.

usage: read_back.py KIND FILE
"""
import csv
import json
import subprocess
import sys
import unicodedata
import zipfile
import xml.etree.ElementTree as ET
from html.parser import HTMLParser


def docx_text(path):
    import docx
    for p in docx.Document(path).paragraphs:
        print(p.text)


def docx_runs(path):
    import docx
    from docx.oxml.ns import qn
    out = []
    for p in docx.Document(path).paragraphs:
        runs = []
        for r in p.runs:
            fonts = r._element.rPr.rFonts if r._element.rPr is not None else None
            runs.append({
                "text": r.text,
                "bold": bool(r.bold),
                "superscript": bool(r.font.superscript),
                "size": r.font.size.pt if r.font.size else None,
                "ascii": fonts.get(qn("w:ascii")) if fonts is not None else None,
                "eastAsia": fonts.get(qn("w:eastAsia")) if fonts is not None else None,
            })
        out.append(runs)
    print(json.dumps(out, ensure_ascii=False))


def docx_table(path):
    import docx
    for row in docx.Document(path).tables[0].rows:
        print("\t".join(c.text.replace("\n", "|") for c in row.cells))


def xlsx(path):
    import openpyxl
    book = openpyxl.load_workbook(path)
    sheet = book.worksheets[0]
    rows = [["" if v is None else str(v) for v in row] for row in sheet.iter_rows(values_only=True)]
    print(json.dumps({"sheet": sheet.title, "freeze": sheet.freeze_panes, "rows": rows}, ensure_ascii=False))


def odt_text(path):
    ns = "{urn:oasis:names:tc:opendocument:xmlns:text:1.0}"
    root = ET.fromstring(zipfile.ZipFile(path).read("content.xml"))
    for p in root.iter(ns + "p"):
        print("".join(p.itertext()))


class _Paragraphs(HTMLParser):
    def __init__(self):
        super().__init__()
        self.lines, self.current = [], None

    def handle_starttag(self, tag, attrs):
        if tag in ("p", "h1"):
            self.current = ""

    def handle_endtag(self, tag):
        if tag in ("p", "h1") and self.current is not None:
            self.lines.append(self.current.replace("\xa0", ""))
            self.current = None

    def handle_data(self, data):
        if self.current is not None:
            self.current += data


def html_text(path):
    parser = _Paragraphs()
    parser.feed(open(path, encoding="utf-8").read())
    print("\n".join(parser.lines))


def pdf_text(path):
    text = subprocess.run(["pdftotext", "-raw", path, "-"], check=True, capture_output=True, text=True).stdout
    # A CJK font maps some characters and their Kangxi radical look-alikes to
    # one glyph, and the PDF's text may name the radical: read it back as the
    # character.
    out = []
    for ch in text:
        if 0x2E80 <= ord(ch) <= 0x2FDF:
            ch = unicodedata.normalize("NFKC", ch)
        out.append(ch)
    print("".join(out))


def csv_rows(path):
    with open(path, encoding="utf-8-sig", newline="") as f:
        print(json.dumps(list(csv.reader(f)), ensure_ascii=False))


def txt(path):
    sys.stdout.write(open(path, encoding="utf-8").read())


KINDS = {"docx-text": docx_text, "docx-runs": docx_runs, "docx-table": docx_table, "xlsx": xlsx,
         "odt-text": odt_text, "html-text": html_text, "pdf-text": pdf_text, "csv": csv_rows, "txt": txt}

if __name__ == "__main__":
    KINDS[sys.argv[1]](sys.argv[2])
