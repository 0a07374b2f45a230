# Sourced by the window benchmarks: a virtual X server (Debian's Xvfb) for the run, in a
# scratch folder, both gone when the script exits, with the program's process ($pid) if it
# still runs. Sets work (the folder), xvfb (the server's process) and display (":N").
#
#   start_xvfb NAME     NAME: the benchmark, for its messages

start_xvfb() {
    command -v Xvfb >/dev/null || { echo "$1: Xvfb is not installed" >&2; exit 2; }
    work=$(mktemp -d)
    xvfb=
    pid=
    trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    exec 3>&-
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { echo "$1: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
    display=":$(head -n1 "$work/display")"
}
