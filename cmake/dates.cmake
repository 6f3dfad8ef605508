# Read by cpack before each package: the build's time (PROJECT1_SOURCE_DATE_EPOCH) as
# SOURCE_DATE_EPOCH, which cpack dates its archives and their files with (the .deb, the zip), so
# that no package carries the time it was made or its files' checkout times; and UTC as the time
# zone, since a zip keeps local times.
set(ENV{SOURCE_DATE_EPOCH} "${CPACK_PROJECT1_SOURCE_DATE_EPOCH}")
set(ENV{TZ} UTC)
