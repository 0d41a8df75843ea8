# The skins: the string table ui/resources/skins.txt and the bitmaps that
# OmxSkinArt draws from it, compiled into a target as Qt resources under
# ":/skin/" (":/skin/skins.txt", ":/skin/<id>.bmp").
#
# The bitmaps are drawn once per build into ${CMAKE_BINARY_DIR}/ui/skins/,
# with a resource list naming them, and compiled by rcc into one source file;
# every target that calls omx_add_skin_resources compiles that file itself.
# Its static initialiser registers the resources when the program starts or
# the plug-in is loaded, so neither needs Q_INIT_RESOURCE.
set(OMX_SKIN_TABLE ${CMAKE_CURRENT_LIST_DIR}/../ui/resources/skins.txt)
set(OMX_SKIN_DIR ${CMAKE_BINARY_DIR}/ui/skins)
set(OMX_SKIN_RESOURCE_SOURCE ${OMX_SKIN_DIR}/qrc_skins.cpp)

add_custom_command(
  OUTPUT ${OMX_SKIN_DIR}/skins.qrc
  COMMAND OmxSkinArt --table ${OMX_SKIN_TABLE} ${OMX_SKIN_DIR}
  DEPENDS OmxSkinArt ${OMX_SKIN_TABLE}
  COMMENT "Drawing the skins"
  VERBATIM)
add_custom_command(
  OUTPUT ${OMX_SKIN_RESOURCE_SOURCE}
  COMMAND Qt6::rcc --name skins --output ${OMX_SKIN_RESOURCE_SOURCE} ${OMX_SKIN_DIR}/skins.qrc
  DEPENDS ${OMX_SKIN_DIR}/skins.qrc Qt6::rcc
  COMMENT "Compiling the skins into resources"
  VERBATIM)
add_custom_target(OmxSkinResources DEPENDS ${OMX_SKIN_RESOURCE_SOURCE})

# omx_add_skin_resources(<target>): compiles the skins into <target> (an
# executable, or a shared or MODULE library).
function(omx_add_skin_resources target)
  set_source_files_properties(${OMX_SKIN_RESOURCE_SOURCE} PROPERTIES GENERATED TRUE SKIP_AUTOGEN TRUE)
  target_sources(${target} PRIVATE ${OMX_SKIN_RESOURCE_SOURCE})
  add_dependencies(${target} OmxSkinResources)
endfunction()
