#!/usr/bin/env bash
# Prints a display number that no X server holds yet.
for n in $(seq 90 400); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
    if (set -o noclobber; echo $$ >"/tmp/.ovalo-display-$n") 2>/dev/null; then
      echo "$n"
      exit 0
    fi
  fi
done
echo "no free display" >&2
exit 1
