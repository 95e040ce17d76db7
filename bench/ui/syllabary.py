#!/usr/bin/python3
"""The peer of a whole session in the window, for the benchmark: the five
steps done by a plain script on the same table. Reads the table with
mdb-export, orders the records by ID, takes the inventories of initials,
finals and tones in order of first occurrence as the sort orders, sorts by
final, initial and tone, and writes the sorted list and the vertical table.

    /usr/bin/python3 bench/ui/syllabary.py <file.mdb> [table]   (default ziyinku)
"""
import csv
import io
import subprocess
import sys


def main():
    path = sys.argv[1]
    table = sys.argv[2] if len(sys.argv) > 2 else "ziyinku"
    exported = subprocess.run(["mdb-export", path, table], check=True, capture_output=True).stdout
    rows = csv.reader(io.StringIO(exported.decode("utf-8")))
    header = next(rows)
    at = {name: i for i, name in enumerate(header)}
    records = [
        (int(r[at["ID"]]), r[at["zimu"]].strip(" \t\r\n"), r[at["sheng"]].strip(" \t\r\n"),
         r[at["yun"]].strip(" \t\r\n"), r[at["diao"]].strip(" \t\r\n"))
        for r in rows
    ]
    records.sort(key=lambda r: r[0])

    def order(column):
        return {value: i for i, value in enumerate(dict.fromkeys(r[column] for r in records))}

    sheng, yun, diao = order(2), order(3), order(4)
    entries = sorted(records, key=lambda r: (yun[r[3]], sheng[r[2]], diao[r[4]]))

    out = ["ID,字目,声,韵,调"]
    out += [f"{r[0]},{r[1]},{r[2]},{r[3]},{r[4]}" for r in entries]
    sys.stdout.write("\r\n".join(out))

    # The vertical table: each final, then a line per initial with its tones
    # and characters.
    lines = []
    last_yun = last_sheng = last_diao = None
    line = ""
    for r in entries:
        if r[3] != last_yun:
            if line:
                lines.append(line)
            lines += ["", r[3], ""] if lines else [r[3], ""]
            last_yun, last_sheng, last_diao, line = r[3], None, None, ""
        if r[2] != last_sheng:
            if line:
                lines.append(line)
            line, last_sheng, last_diao = r[2], r[2], None
        if r[4] != last_diao:
            line += f"[{r[4]}]"
            last_diao = r[4]
        line += r[1]
    if line:
        lines.append(line)
    sys.stdout.write("\r\n".join(lines))


if __name__ == "__main__":
    main()
