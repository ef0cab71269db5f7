#!/usr/bin/env bash
# Starts the CUPS server and makes its PDF printer ("PDF", cups-pdf) the default, so the print test
# has a real printer. Safe to run again. Never fails the test run: where it cannot set up printing
# (not root, no CUPS installed) it says why and the print test skips itself.
set -uo pipefail

say() { echo "start-cups: $*" >&2; }

if [[ $(id -u) -ne 0 ]]; then
  say "not root, leaving printing as it is"
  exit 0
fi
cupsd=$(command -v cupsd || echo /usr/sbin/cupsd)
if [[ ! -x $cupsd ]] || ! command -v lpadmin >/dev/null || ! command -v lpstat >/dev/null; then
  say "CUPS is not installed (packages cups, cups-client)"
  exit 0
fi
if [[ ! -x /usr/lib/cups/backend/cups-pdf ]]; then
  say "the PDF printer is not installed (package printer-driver-cups-pdf)"
  exit 0
fi

running() { lpstat -r 2>/dev/null | grep -q "is running"; }

if ! running; then
  mkdir -p /run/cups
  # Without -f cupsd puts itself in the background and outlives this script.
  "$cupsd" || { say "cupsd would not start"; exit 0; }
  for _ in $(seq 1 50); do running && break; sleep 0.2; done
  running || { say "cupsd started but does not answer"; exit 0; }
fi

if ! lpstat -v PDF 2>/dev/null | grep -q "cups-pdf:/"; then
  ppd=$(lpinfo -m 2>/dev/null | awk '/CUPS-PDF_noopt/ {print $1; exit}')
  [[ -n $ppd ]] || ppd=$(lpinfo -m 2>/dev/null | awk '/CUPS-PDF/ {print $1; exit}')
  if [[ -z $ppd ]]; then
    say "no driver for the PDF printer found by lpinfo -m"
    exit 0
  fi
  lpadmin -p PDF -E -v cups-pdf:/ -m "$ppd" 2>/dev/null || { say "lpadmin could not add the PDF printer"; exit 0; }
fi
# cups-pdf names each file after its job's title, the same for every job of the editor: with the job's
# number in front, jobs that end at the same moment (tests run side by side) never overwrite each other.
conf=/etc/cups/cups-pdf.conf
if [[ -f $conf ]] && ! grep -q '^Label 1$' "$conf"; then
  sed -i 's/^#\?Label .*/Label 1/' "$conf"
  grep -q '^Label 1$' "$conf" || echo 'Label 1' >>"$conf"
fi
# cups-pdf takes PostScript; made by pdftocairo it keeps the text readable (Ghostscript's own
# conversion turns the fonts into shapes that pdftotext cannot read back).
lpadmin -p PDF -o pdftops-renderer-default=pdftocairo 2>/dev/null || say "could not choose pdftocairo for the PDF printer"
cupsenable PDF 2>/dev/null || true
cupsaccept PDF 2>/dev/null || true
# The system's default, which every user and every home sees (lpoptions -d would set root's own).
lpadmin -d PDF 2>/dev/null || say "lpadmin could not make PDF the default"
say "PDF printer ready: $(lpstat -d 2>/dev/null)"
exit 0
