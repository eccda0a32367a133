# A real print queue for the end-to-end tests, sourced after rig_begin: a
# private cupsd on a socket in the test folder with one cups-pdf printer as
# the default, which Wine finds through CUPS_SERVER. cups-pdf writes its PDF
# files as its configuration says, by default into $HOME/PDF of the user who
# printed. Start it before Wine starts; source this after serial.sh.

PRINTER_NAME=OvaloTestPdf

rig_printer() {
  local dir="$T/cups"
  mkdir -p "$dir"/{root,spool,tmp,cache,state,log}
  # Filters run as the lp user, which must reach the spool below the test folder.
  chmod 755 "$T" "$dir" "$dir"/*
  chmod 1777 "$dir/tmp"
  cat >"$dir/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel warn
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir/root
RequestRoot $dir/spool
TempDir $dir/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
Sandboxing Relaxed
CONF
  /usr/sbin/cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >>"$ART/cupsd.log" 2>&1 &
  CUPSD_PID=$!
  export CUPS_SERVER="$dir/cups.sock"
  for _ in $(seq 100); do
    [ -S "$CUPS_SERVER" ] && break
    sleep 0.05
  done
  [ -S "$CUPS_SERVER" ] || rig_fail "cupsd did not start"
  lpadmin -p "$PRINTER_NAME" -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
    >>"$ART/cupsd.log" 2>&1 || rig_fail "could not add the PDF printer"
  lpadmin -d "$PRINTER_NAME" >>"$ART/cupsd.log" 2>&1 || rig_fail "could not make it the default"
}

rig_printer_stop() {
  [ -n "${CUPSD_PID:-}" ] || return 0
  kill "$CUPSD_PID" 2>/dev/null || true
  wait "$CUPSD_PID" 2>/dev/null || true
  CUPSD_PID=
}

# Waits until the queue has no job left.
rig_printer_idle() {
  for _ in $(seq "$((${1:-60} * 10))"); do
    [ -z "$(lpstat -o "$PRINTER_NAME" 2>/dev/null)" ] && return 0
    sleep 0.1
  done
  return 1
}

# Ends cupsd before the rest of the rig (and the serial simulator, when that
# was sourced before this).
rig_printer_end() {
  local status=$?
  rig_printer_stop || true
  if declare -F rig_serial_end >/dev/null; then
    rig_serial_end "$status"
  else
    rig_end "$status"
  fi
}
trap rig_printer_end EXIT
