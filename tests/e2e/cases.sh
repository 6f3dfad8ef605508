# The table of cases, tests/cases.txt, for the tests in bash: one array a column, a case at the
# same index in each, in the table's order, its input's {N*C} written out. Source it; it reads
# the table at once and ends the sourcing script on a malformed line.

cases_file=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/cases.txt
case_names=()
case_symbologies=()
case_inputs=()
case_expected=()
case_marks=()

# The field with every {N*C} written out as N times the character C.
expand_case_field() {
    local field=$1 run
    while [[ $field =~ \{([0-9]+)\*([^}]+)\} ]]; do
        printf -v run '%*s' "${BASH_REMATCH[1]}" ''
        run=${run// /"${BASH_REMATCH[2]}"}
        field=${field/"${BASH_REMATCH[0]}"/"$run"}
    done
    printf '%s' "$field"
}

read_cases() {
    local line number=0 bars name symbology input expected marks
    while IFS= read -r line || [[ -n $line ]]; do
        number=$((number + 1))
        line=${line%$'\r'}
        [[ -z $line || $line == '#'* ]] && continue
        bars=${line//[^|]/}
        IFS='|' read -r name symbology input expected marks <<<"$line"
        if ((${#bars} != 4)) || [[ ($symbology != 8 && $symbology != 13) || -z $expected ]]; then
            echo "$cases_file:$number: not a case: $line" >&2
            exit 1
        fi
        case_names+=("$name")
        case_symbologies+=("$symbology")
        case_inputs+=("$(expand_case_field "$input")")
        case_expected+=("$expected")
        case_marks+=(" $marks ")
    done <"$cases_file"
    ((${#case_names[@]} > 0)) || {
        echo "$cases_file holds no cases" >&2
        exit 1
    }
}
read_cases

# The indexes of the cases marked $1 whose Draw shows a message, in the table's order.
message_cases() {
    local i
    for i in "${!case_names[@]}"; do
        [[ ${case_marks[i]} == *" $1 "* && ! ${case_expected[i]} =~ ^[0-9]+$ ]] && echo "$i"
    done
    return 0
}

# What Draw makes of the case of symbology $1 named $2.
expected_of() {
    local i
    for i in "${!case_names[@]}"; do
        [[ ${case_symbologies[i]} == "$1" && ${case_names[i]} == "$2" ]] &&
            printf '%s' "${case_expected[i]}" && return 0
    done
    echo "no EAN-$1 case named '$2' in $cases_file" >&2
    exit 1
}
