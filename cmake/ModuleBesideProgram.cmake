# quillmere_loads_module(target): the target's code finds the plugin module by its file name,
# QUILLMERE_MODULE_FILE, beside the running program, and building the target builds the module.
# The name is public so that a library's users see it too.
function(quillmere_loads_module target)
    target_compile_definitions(${target} PUBLIC
        QUILLMERE_MODULE_FILE="$<TARGET_FILE_NAME:Quillmere>")
    add_dependencies(${target} Quillmere)
endfunction()
