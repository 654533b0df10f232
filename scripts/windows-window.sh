# The window under Wine as a player meets it, sourced by test-windows, whose
# check() it reports to: tallyscope.exe on a virtual display with a window
# manager, driven by xdotool, its client area compared pixel for pixel with
# the pictures the Linux tallyscope-cli renders.

# The virtual display, its window manager, the tools that drive and capture
# it, and Wine's own fonts, "MS Sans Serif" among them.
WINDOW_PACKAGES=(xvfb openbox xdotool x11-utils imagemagick fonts-wine)

# check_window_under_wine EXE CLI WORK: the window EXE, the Linux command
# line CLI that renders the expected pictures, and a folder to work in that
# holds the made-up saves rising.SAV and, where it was made, the file whose
# name is in $unicode.
check_window_under_wine() {
  local exe="$1" cli="$2" work="$3"
  local display_file
  # A prefix of its own with Wine's X11 driver, apart from the tests' prefix
  # and its null driver; Wine's server for it ends with the function.
  local WINEPREFIX="$work/wine-prefix-window"
  export WINEPREFIX
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  display_file="$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
  local xvfb=$!
  for _ in $(seq 50); do [ -s "$display_file" ] && break; sleep 0.1; done
  local DISPLAY=":$(cat "$display_file")"
  export DISPLAY
  openbox >/dev/null 2>&1 &
  local openbox=$!
  "$WINE" wineboot --init >/dev/null 2>&1
  # Debian's Wine leaves its fonts out of a new prefix's Fonts folder.
  cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
  # The game's key, where a 32-bit game writes it, and its Saves folder.
  "$WINE" reg add 'HKLM\SOFTWARE\Infogrames\Civ3PTW' /v Install_Path /d 'C:\Games\Civ3' /reg:32 /f >/dev/null 2>&1
  mkdir -p "$WINEPREFIX/drive_c/Games/Civ3/Saves"
  cp "$work/rising.SAV" "$WINEPREFIX/drive_c/Games/Civ3/Saves/"
  "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
  wineserver -w

  render start.png
  read_client_area start.png
  render max1000.png --max 1000
  render rising.png --max 1000 rising.SAV
  [ -f "$FIXTURES/game-259-turns.SAV" ] && render real.png --max 1000 "$FIXTURES/game-259-turns.SAV=#c80000"

  local window="" top="" program="" started_ns first_paint_ms
  started_ns=$(date +%s%N)
  if start_window "$work"; then
    first_paint_ms=$((($(date +%s%N) - started_ns) / 1000000))
    echo "The window showed its chart ${first_paint_ms} ms after it was started (the first program of its Wine prefix)."
    drive_window
  else
    check no "the window did not show its chart: $(head -c 300 "$work/window.log")"
  fi

  kill "$program" 2>/dev/null || true
  if [ -n "${unicode:-}" ] && [ -f "$work/$unicode.SAV" ]; then
    check_start_with_file "$work/$unicode.SAV"
  fi
  wineserver -k 2>/dev/null || true
  kill "$openbox" "$xvfb" 2>/dev/null || true
  wait "$openbox" "$xvfb" 2>/dev/null || true
}

# The picture the chart code expects, rendered by the Linux command line.
render() { "$cli" render --out "$@" >/dev/null; }

# The client area's size and its plot area as the picture the command line
# drew shows them: CLIENT_WIDTH, CLIENT_HEIGHT, PLOT (the plot area with its
# frame) and INSIDE (what lies inside the frame), as ImageMagick geometries,
# and PLOT_LEFT, PLOT_TOP and PLOT_BOTTOM (the first row below it).
read_client_area() {
  local width height
  IFS=x read -r CLIENT_WIDTH CLIENT_HEIGHT < <(identify -format '%wx%h\n' "$1")
  PLOT=$(plot_area_of "$1")
  IFS='x+' read -r width height PLOT_LEFT PLOT_TOP <<<"$PLOT"
  INSIDE="$((width - 2))x$((height - 2))+$((PLOT_LEFT + 1))+$((PLOT_TOP + 1))"
  PLOT_BOTTOM=$((PLOT_TOP + height))
}

# The window Wine shows with the caption, once there is one.
find_window() {
  xdotool search --name "^$(sed 's/[].[*^$\\]/\\&/g' <<<"$TALLYSCOPE_WINDOW_TITLE")\$" 2>/dev/null | head -1 || true
}

# Starts the window in the folder with the arguments that follow, and waits
# until it shows its chart: sets program, window (Wine's X window for it)
# and top (where the client area starts in that window, below the menu bar).
start_window() {
  local folder="$1"
  shift
  (cd "$folder" && exec "$WINE" "$exe" "$@") >"$work/window.log" 2>&1 &
  program=$!
  window=""
  top=""
  for _ in $(seq 200); do
    window=$(find_window)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || return 1
  for _ in $(seq 100); do
    top=$(client_top "$window")
    [ -n "$top" ] && return 0
    sleep 0.05
  done
  return 1
}

# The client area's top in the window that Wine shows: below the menu bar,
# as far above the plot area's frame, whose shadow is #a0a0a0, as in the
# command line's picture.
client_top() {
  import -window "$1" png:- 2>/dev/null | convert - -crop "1x200+$PLOT_LEFT+0" +repage txt:- 2>/dev/null |
    awk -F'[,:]' -v above="$PLOT_TOP" '/#A0A0A0/ { print $2 - above; exit }' || true
}

# The window's client area now, as client.png.
capture() {
  import -window "$window" png:- | convert - -crop "${CLIENT_WIDTH}x$CLIENT_HEIGHT+0+$top" +repage client.png
}

# The number of pixels that differ between two pictures in an area
# (geometry WxH+X+Y); the first may have a colour painted as black first.
differing_pixels() {
  local actual="$1" expected="$2" area="$3" as_black="${4:-none}"
  convert "$actual" -crop "$area" +repage -fill black -opaque "$as_black" actual-area.png
  convert "$expected" -crop "$area" +repage expected-area.png
  # ImageMagick's compare, not the function of that name in test-windows.
  command compare -metric AE actual-area.png expected-area.png null: 2>&1 || true
}

# Waits until the area of the client area is the expected picture's, for up
# to ten seconds; says which check failed otherwise.
expect_picture() {
  local expected="$1" area="$2" what="$3" as_black="${4:-none}" differing=""
  for _ in $(seq 40); do
    capture
    differing=$(differing_pixels client.png "$expected" "$area" "$as_black")
    [ "$differing" = 0 ] && break
    sleep 0.1
  done
  if [ "$differing" = 0 ]; then check ok; else check no "$what: $differing pixels differ"; fi
}

# The checks compare the plot area with its frame (PLOT), or its inside
# alone (INSIDE): a direct paint draws the grid over the frame, which the
# command line's picture keeps on top.

# Waits until the dialog of that title is up and has the keyboard focus.
wait_for_dialog() {
  local dialog=""
  for _ in $(seq 100); do
    dialog=$(xdotool search --name "^$1\$" 2>/dev/null | head -1 || true)
    if [ -n "$dialog" ] && [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$dialog" ]; then
      sleep 0.3  # its controls take keys a moment after it shows
      return 0
    fi
    sleep 0.1
  done
  check no "no dialog \"$1\" with the focus"
  return 1
}

drive_window() {
  local title size
  # The pointer off the window: over the plot area, the values' tip would
  # cover part of the chart.
  xdotool mousemove 0 0
  title=$(xprop -id "$window" _NET_WM_NAME | sed 's/^[^=]*= //')
  [ "$title" = "\"$TALLYSCOPE_WINDOW_TITLE\"" ] && check ok || check no "the window manager's title is $title"
  size=$(window_size)
  [ "$size" = "${CLIENT_WIDTH}x$((top + CLIENT_HEIGHT))" ] && check ok ||
    check no "the window is $size with the client area from $top down, not $CLIENT_WIDTH x $CLIENT_HEIGHT"
  expect_picture start.png "$PLOT" "the start picture"
  # The margins are flat bands in one colour, the button face.
  capture
  [ "$(convert client.png -crop "${CLIENT_WIDTH}x$((CLIENT_HEIGHT - PLOT_BOTTOM))+0+$PLOT_BOTTOM" +repage -format %k info:)" = 1 ] &&
    check ok ||
    check no "the bottom margin is not one colour"

  check_resizing

  # The memo has the focus, its text selected: typing replaces it.
  xdotool type --delay 60 1000
  expect_picture max1000.png "$PLOT" "typing 1000 into the memo"

  # File > Open Civ III Save: the dialog starts in the game's Saves folder,
  # found through the registry, so the file's name alone opens it; Cancel in
  # the colour dialog keeps black.
  xdotool key alt Down Return
  if wait_for_dialog Open; then
    xdotool type --delay 30 rising.SAV
    xdotool key Return
    wait_for_dialog Color && xdotool key Escape
    expect_picture rising.png "$INSIDE" "the save opened from the Saves folder"
  fi

  # Tab takes the focus to "Clear"; leaving the memo brings the reference
  # curve back in a full repaint.
  xdotool key Tab
  expect_picture max1000.png "$PLOT" "Tab from the memo"

  # The open button with the real save given by its path, drawn in red.
  if [ -f "$FIXTURES/game-259-turns.SAV" ]; then
    xdotool mousemove --window "$window" 486 $((top + 20)) click 1
    if wait_for_dialog Open; then
      xdotool type --delay 10 "$(winepath -w "$FIXTURES/game-259-turns.SAV" 2>/dev/null)"
      xdotool key Return
      if wait_for_dialog Color; then
        xdotool type --delay 60 200
        xdotool key Tab Return
      fi
      expect_picture real.png "$INSIDE" "the real save opened by its path"
    fi
  else
    echo "No real save at $FIXTURES: the window opens made-up saves alone."
  fi

  # Enter presses the focused "Clear": the reference curve alone, in red.
  xdotool key Return
  expect_picture max1000.png "$PLOT" "Enter on Clear" '#c80000'

  # Alt+F opens the File menu, and X, Exit's access key, ends the program.
  xdotool key alt+f
  sleep 0.5
  xdotool key x
  for _ in $(seq 50); do
    [ -n "$(find_window)" ] || break
    sleep 0.1
  done
  [ -z "$(find_window)" ] && check ok || check no "Alt+F, X left the window"
}

# The window's size as Wine's X window has it, WIDTHxHEIGHT: the client area
# with the menu bar above it.
window_size() { xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }

# Waits up to five seconds for the window to be of that size.
expect_window_size() {
  local wanted="$1" what="$2" size=""
  for _ in $(seq 50); do
    size=$(window_size)
    [ "$size" = "$wanted" ] && break
    sleep 0.1
  done
  [ "$size" = "$wanted" ] && check ok || check no "$what: the window is $size, not $wanted"
}

# The sizing border: a larger client area is drawn in full for its size, the
# plot area growing with it; a size below the design's client area is not
# kept, and the window comes back to it with the start picture.
check_resizing() {
  render larger.png --size 800x600
  read_client_area larger.png
  xdotool windowsize "$window" 800 $((top + 600))
  expect_window_size "800x$((top + 600))" "a resize to a client area of 800 x 600"
  expect_picture larger.png "$PLOT" "the chart of a client area of 800 x 600"
  read_client_area start.png
  xdotool windowsize "$window" 300 300
  expect_window_size "${CLIENT_WIDTH}x$((top + CLIENT_HEIGHT))" "a resize to 300 x 300"
  expect_picture start.png "$PLOT" "the chart after a resize below the smallest size"
}

# Started with a save whose name is in several scripts, as Explorer starts
# it: the save is drawn over the start picture.
check_start_with_file() {
  local save="$1" window="" top="" program=""
  render started.png "$save"
  if start_window "$(dirname "$save")" "$save"; then
    expect_picture started.png "$INSIDE" "started with a file named in several scripts"
  else
    check no "the window did not show its chart when started with a file"
  fi
  kill "$program" 2>/dev/null || true
}
