#!/usr/bin/env bash
# Installs the Debian packages Quvelin needs to build, test and run.
# Idempotent: packages already present are skipped; nothing is installed when all are.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  ccache                  # compiled objects kept between builds
  qt6-base-dev            # Qt 6 Widgets and Test
  qt6-translations-l10n   # Qt's own Chinese texts for the standard dialogs
  mdbtools-dev mdbtools   # libmdb for the reader; mdb-export and friends for cross-checks
  libgtest-dev libbenchmark-dev
  fonts-noto-cjk          # CJK and IPA glyphs for the panes and grids
  fonts-hanazono          # the rarer characters beyond the Basic Multilingual Plane (𠮶)
  xvfb xauth imagemagick  # screenshots of the window
  libzip-dev              # .xlsx, .ods and .docx: the zip containers, read and written
  libfreexl-dev           # .xls (Excel 97-2003)
  libuchardet-dev         # the encoding of a CSV or text file
  libicu-dev              # normalisation and look-alike characters for the data checker
  libxlsxwriter-dev       # .xlsx out
  fonts-sil-charis        # IPA in the exported documents
  qt6-l10n-tools qt6-tools-dev-tools  # the English translation (.ts to .qm)
  python3-openpyxl python3-docx poppler-utils  # independent readers of what we write, for the tests
  libreoffice-calc-nogui libreoffice-writer-nogui  # independent writer of .ods/.xls fixtures, reader of .docx
  desktop-file-utils appstream  # validating the desktop entry and the metainfo
  dpkg-dev                # dpkg-shlibdeps, for the Debian package's dependencies
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
