# What each part of the Windows .exe costs, from the linker's map of it
# (GNU ld -Map): the bytes each object file puts into the image's sections,
# summed by part (the program, the hosts' shared code, the Windows host, the
# C++ and C runtimes, the resources) and listed by object, largest first.
# .bss takes no room in the file and is left out; what no object accounts
# for (headers, import tables, alignment) is the file's size less the sum.
#
#   awk -v file_bytes=SIZE -v top=N -f exe_parts.awk resistor-decoder.map
function hex(text,    value, i) {
    value = 0
    text = tolower(substr(text, 3))
    for (i = 1; i <= length(text); i++) value = value * 16 + index("0123456789abcdef", substr(text, i, 1)) - 1
    return value
}
function part_of(object) {
    if (object ~ /\.res$/) return "resources (icon, version information, manifest)"
    if (object ~ /libresistor_(core|pc|band_code)\.a/) return "the program (libresistor_core, _pc, _band_code)"
    if (object ~ /libresistor_host_support\.a/) return "the hosts' shared code (libresistor_host_support)"
    if (object ~ /resistor_windows_host|resistor-decoder\.dir/) return "the Windows host"
    if (object ~ /libstdc\+\+|libsupc\+\+/) return "C++ runtime (libstdc++)"
    if (object ~ /libgcc/) return "compiler runtime (libgcc, libgcc_eh)"
    if (object ~ /libpthread|winpthread/) return "threads (winpthread)"
    return "C runtime and start-up (mingw-w64)"
}
function add(section, size, object,    name) {
    if (section ~ /^\.(bss|debug|stab)/ || section ~ /^COMMON/ || object == "" || size == 0) return
    name = object
    sub(/^.*\/lib\//, "", name)
    sub(/^.*\/[0-9]+-(posix|win32)\//, "", name)
    sub(/^.*CMakeFiles\/[^\/]*\.dir\//, "", name)
    bytes[name] += size
    parts[part_of(object)] += size
    total += size
}
/^Linker script and memory map/ { in_map = 1; next }
!in_map { next }
# A section named on a line of its own has its address, size and object below.
/^ \.[^ ]+ *$/ { pending = $1; next }
pending != "" && /^ +0x[0-9a-f]+ +0x[0-9a-f]+ +[^ ]/ { add(pending, hex($2), $3); pending = ""; next }
{ pending = "" }
/^ \.[^ ]+ +0x[0-9a-f]+ +0x[0-9a-f]+ +[^ ]/ { add($1, hex($3), $4) }
END {
    printf "%9d  the .exe\n", file_bytes
    for (p in parts) printf "%9d  %s\n", parts[p], p | "sort -rn"
    close("sort -rn")
    printf "%9d  headers, import tables, alignment\n", file_bytes - total
    printf "\nthe %d largest objects:\n", top
    for (o in bytes) printf "%9d  %s\n", bytes[o], o | ("sort -rn | head -n " top)
}
