#!/bin/sh
# The Windows build of scanfill under Wine, as far as Wine lets a run go:
# the banner, the help, the prompts, a port that does not exist, and a port
# that Wine maps to a pseudo-terminal, which stops at the line settings
# (Wine refuses GetCommState on a port opened for writing only).
#
#   wine_console_test.sh WINE SCANFILL_EXE
set -u
wine=$1
program=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
cd "$work" || exit 1
# A prefix of our own unless one is given: the test maps COM ports in it.
: "${WINEPREFIX:=$work/prefix}"
export WINEPREFIX
export WINEDEBUG=-all

printf '5 146.52\n' > list.txt
banner='Scanfill V1.1 - loads a frequency list into a PRO-83 scanner'
failures=0

# expect NAME CODE EXPECTED: compares out.txt (line ends made LF) and rc.
expect() {
  printf '%s' "$3" > expected.txt
  tr -d '\r' < out.raw > out.txt
  if [ "$rc" -ne "$2" ] || ! cmp -s expected.txt out.txt; then
    echo "FAIL $1: exit code $rc (expected $2); output:"
    cat out.txt
    echo "--- expected:"
    cat expected.txt
    echo
    failures=$((failures + 1))
  else
    echo "ok   $1"
  fi
}

# run INPUT ARGS...: runs the program with INPUT on standard input.
run() {
  input=$1
  shift
  printf '%s' "$input" | "$wine" "$program" "$@" > out.raw 2> /dev/null
  rc=$?
}

run '' '/?'
expect help 0 "$banner
Scanfill [portnum] [filename] [portnum] [-dnnn] [-bxxxx]
  portnum  - COM port number to use; 1 means COM1, 2 means COM2, etc.
  filename - name and path to file containing frequencies to load.
  -dnnn    - nnn is additional interframe delay in milliseconds.
  -bxxxx   - xxxx is the baud rate to use. (Default is 9600 baud.)
  An omitted port number or file name will be asked for.
"

# The first run has made the prefix. Wine maps a COM port for every serial
# device it finds; these names must stay free.
devices="$WINEPREFIX/dosdevices"
rm -f "$devices/com9" "$devices/com5" "$devices/com57"

run '' 9 list.txt
expect unmapped-port 1 "$banner
COM9 does not exist.
"

run '57
' list.txt
expect port-prompt 1 "$banner
COM port number: COM57 does not exist.
\"Enter\" to continue."

run 'list.txt
' 57
expect no-file-prompt-after-port-failure 1 "$banner
COM57 does not exist.
\"Enter\" to continue."

run '' 57 list.txt -d50 -b4800
expect no-wait-when-nothing-asked 1 "$banner
COM57 does not exist.
"

if command -v python3 > /dev/null 2>&1; then
  # COM5 is the slave of a fresh pseudo-terminal, held open meanwhile.
  python3 - "$devices/com5" "$wine" "$program" 5 list.txt > out.raw 2> /dev/null << 'PYTHON'
import os, pty, subprocess, sys
master, slave = pty.openpty()
os.symlink(os.ttyname(slave), sys.argv[1])
try:
    run = subprocess.run(sys.argv[2:], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL)
    sys.stdout.buffer.write(run.stdout)
finally:
    os.unlink(sys.argv[1])
sys.exit(run.returncode)
PYTHON
  rc=$?
  expect pseudo-terminal-port 1 "$banner
Cannot get state for COM5. Error: 5
"
else
  echo "skip pseudo-terminal-port: python3 is not installed"
fi

[ "$failures" -eq 0 ]
