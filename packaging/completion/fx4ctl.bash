# bash completion for fx4ctl: commands, options, slot names and files of the right kind.
# Commands, options and argument names are read from the program's own --help, so whatever it
# accepts is offered and nothing it no longer accepts is.

# Prints "group command" (or "group" alone for a one-word command) for every command.
_fx4ctl_commands()
{
    "$1" --help 2>/dev/null | awk '/^Commands:/ { on = 1; next }
                                   on && /^$/ { exit }
                                   on && /^  [^ ]/ { print $1, $2 }'
}

# Sets COMPREPLY to the words of $2 that start with $1.
_fx4ctl_words()
{
    local IFS=$' \t\n'
    COMPREPLY=($(compgen -W "$2" -- "$1"))
}

# Files whose name ends in .$2 (in either case), and folders to walk into; every file without $2.
_fx4ctl_files()
{
    local cur=$1 ext=$2 pattern='' c i
    for ((i = 0; i < ${#ext}; i++)); do
        c=${ext:i:1}
        pattern+="[${c,,}${c^^}]"
    done
    local IFS=$'\n'
    if [[ -n $ext ]]; then
        COMPREPLY=($(compgen -d -- "$cur") $(compgen -f -X "!*.$pattern" -- "$cur"))
    else
        COMPREPLY=($(compgen -f -- "$cur"))
    fi
    compopt -o filenames 2>/dev/null
}

# Completes the value of an argument from its name in the help text (FILE.prs, OUT.unt, SLOT,
# memorize|forget|u01, <DEVICE>) or, for an option, from its name or from a description that lists
# the choices ("mic, music or main."). $4 is the command's summary (which slots a SLOT takes).
_fx4ctl_value()
{
    local cur=$1 name=$2 option=$3 about=$4
    local lower=${name,,}
    lower=${lower#<}
    lower=${lower%>}
    if [[ -n $option && $about =~ ^([a-z0-9-]+(, [a-z0-9-]+)*)\ or\ ([a-z0-9-]+)\.$ ]]; then
        _fx4ctl_words "$cur" "${BASH_REMATCH[1]//,/} ${BASH_REMATCH[3]}"
        return
    fi
    case $lower in
        slot)
            local slots='' i
            [[ $about == *F01* ]] && slots='F01 F02 F03 F04'
            for i in 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16; do slots+=" U$i"; done
            _fx4ctl_words "${cur^^}" "$slots"
            ;;
        *'|'*)
            _fx4ctl_words "$cur" "${lower//|/ }"
            ;;
        *.*)
            _fx4ctl_files "$cur" "${lower##*.}"
            ;;
        device)
            local IFS=$'\n'
            COMPREPLY=($(compgen -f -- "${cur:-/dev/tty}"))
            compopt -o filenames 2>/dev/null
            ;;
        *dir)
            local IFS=$'\n'
            COMPREPLY=($(compgen -d -- "$cur"))
            compopt -o filenames 2>/dev/null
            ;;
        file | out | in)
            case $option in
                --csv | --png) _fx4ctl_files "$cur" "${option#--}" ;;
                *) _fx4ctl_files "$cur" '' ;;
            esac
            ;;
        *)
            COMPREPLY=()
            ;;
    esac
}

_fx4ctl()
{
    local prog=$1 cur=${COMP_WORDS[COMP_CWORD]} cword=$COMP_CWORD
    local prev=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()
    # "--option=value": bash splits at '='.
    if [[ $cur == = ]]; then
        prev=${COMP_WORDS[COMP_CWORD - 1]}
        cur=''
    elif [[ $prev == = ]] && ((cword >= 2)); then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    fi

    local commands
    commands=$(_fx4ctl_commands "$prog")
    [[ -n $commands ]] || return 0

    # The command words: a group, then (unless the group is a command of its own) a command.
    local group='' name='' first=1 i
    for ((i = 1; i < cword; i++)); do
        [[ ${COMP_WORDS[i]} == -* ]] && continue
        group=${COMP_WORDS[i]}
        first=$((i + 1))
        break
    done
    if [[ -z $group ]]; then
        if [[ $cur == -* ]]; then
            _fx4ctl_words "$cur" '--help --version'
        else
            _fx4ctl_words "$cur" "$(awk '{ print $1 }' <<<"$commands" | sort -u)"
        fi
        return 0
    fi
    local names
    names=$(awk -v g="$group" '$1 == g && NF > 1 { print $2 }' <<<"$commands")
    if [[ -n $names ]]; then
        for ((i = first; i < cword; i++)); do
            [[ ${COMP_WORDS[i]} == -* ]] && continue
            name=${COMP_WORDS[i]}
            first=$((i + 1))
            break
        done
        if [[ -z $name ]]; then
            _fx4ctl_words "$cur" "$names --help"
            return 0
        fi
    fi

    # The command's own help: its options (with the name of the value each takes) and arguments.
    local help
    help=$("$prog" $group $name --help 2>/dev/null) || return 0
    local -A takes=() about=()
    local options='' line form word text value
    while IFS= read -r line; do
        [[ $line =~ ^\ \ -  ]] || continue
        form=${line#  }
        form=${form%%  *}
        text=${line#  "$form"}
        text=${text#"${text%%[! ]*}"}
        value=''
        [[ $form =~ (<[^>]*>)$ ]] && value=${BASH_REMATCH[1]}
        for word in ${form//,/ }; do
            [[ $word == -* ]] || continue
            options+=" $word"
            [[ -n $value ]] && takes[$word]=$value && about[$word]=$text
        done
    done <<<"$help"
    local summary
    summary=$(sed -n '2p' <<<"$help")
    local usage positional=()
    usage=$(sed -n 's/^Usage: .*\[options\] *//p' <<<"$help" | head -n 1)
    read -r -a positional <<<"$usage"

    if [[ -n ${takes[$prev]-} ]]; then
        _fx4ctl_value "$cur" "${takes[$prev]}" "$prev" "${about[$prev]}"
        return 0
    fi
    if [[ $cur == -* ]]; then
        _fx4ctl_words "$cur" "$options"
        return 0
    fi
    # Which argument is this: count those before it, skipping options and their values.
    local n=0
    for ((i = first; i < cword; i++)); do
        word=${COMP_WORDS[i]}
        if [[ $word == -* ]]; then
            [[ -n ${takes[$word]-} && ${COMP_WORDS[i + 1]-} != = ]] && ((i++))
            [[ ${COMP_WORDS[i + 1]-} == = ]] && ((i += 2))
            continue
        fi
        ((n++))
    done
    ((n < ${#positional[@]})) && _fx4ctl_value "$cur" "${positional[n]}" '' "$summary"
    return 0
}

complete -F _fx4ctl fx4ctl
