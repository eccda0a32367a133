# Helpers of the tests of the update page's package list, sourced after
# lib.sh: rows by version, waiting for a row's status, and the version that
# ovalo.cfg records.

rows() { drv package-rows; }
row_of() { rows | awk -F'\t' -v version="$1" '$2 == version { print NR - 1 }'; }
status_of() { rows | awk -F'\t' -v version="$1" '$2 == version { print $6 }'; }
line_of() { rows | awk -F'\t' -v version="$1" '$2 == version'; }

# wait_status VERSION PATTERN SECONDS: until the status of the row matches.
wait_status() {
  local version=$1 pattern=$2 limit=$3 status
  for _ in $(seq $((limit * 10))); do
    status=$(status_of "$version")
    [[ $status =~ $pattern ]] && return 0
    sleep 0.1
  done
  rig_fail "status of $version is '$status', not /$pattern/"
}

# The version in section Update of the installed ovalo.cfg under KEY.
recorded_version() {
  awk -v key="$1" '
    /^\[/ { section = $0 }
    section ~ /^\[Update\]/ && $1 == key { sub(/\r$/, "", $3); print $3 }' \
    "$INSTALL_DIR/ovalo.cfg"
}
