# Seeds the build makes with the command-line tools of ffmpeg and ImageMagick:
# small valid files of each variant, from which the fuzzer mutates.
find_program(FUZZ_FFMPEG ffmpeg REQUIRED)
find_program(FUZZ_CONVERT convert REQUIRED)
set(fuzz_ffmpeg ${FUZZ_FFMPEG} -nostdin -hide_banner -loglevel error -y)
set(fuzz_seed_root ${CMAKE_CURRENT_BINARY_DIR}/seeds)

# Waves: each encoding the course reads, mono and stereo, a tenth of a second.
set(seeds)
foreach(codec IN ITEMS pcm_u8 pcm_s16le adpcm_ima_wav adpcm_ms)
  foreach(channels IN ITEMS 1 2)
    set(seed ${fuzz_seed_root}/wave_file_fuzz/${codec}_${channels}.wav)
    add_custom_command(OUTPUT ${seed}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${fuzz_seed_root}/wave_file_fuzz
      COMMAND ${fuzz_ffmpeg} -f lavfi -i "sine=frequency=500:sample_rate=8000:duration=0.1"
              -ac ${channels} -c:a ${codec} -block_size 64 ${seed}
      VERBATIM)
    list(APPEND seeds ${seed})
  endforeach()
endforeach()
add_custom_target(wave_file_fuzz_seeds DEPENDS ${seeds})

# Each variant: the file, (the format,) then its options, by spaces.
# Pictures: every bitmap header and depth, run-length 4 and 8, bit fields,
# top-down, and PNGs of each colour type, interlaced too; 12 x 5 pixels.
set(seeds)
set(picture "${CMAKE_CURRENT_SOURCE_DIR}/seeds/picture.txt")
set(picture_variants
  "mono1.bmp|BMP3:|-monochrome -compress None"
  "palette4.bmp|BMP3:|-type Palette -colors 16 -compress None"
  "palette8.bmp|BMP3:|-type Palette -compress None"
  "rle8.bmp|BMP3:|-type Palette -compress RLE"
  "true24.bmp|BMP3:|-type TrueColor"
  "v5_32.bmp|BMP:|-type TrueColorAlpha"
  "core24.bmp|BMP2:|-type TrueColor"
  "core8.bmp|BMP2:|-type Palette"
  "rgb565.bmp|BMP:|-define bmp:subtype=RGB565"
  "topdown24.bmp|BMP3:|-type TrueColor -flip -define bmp:top-down=true"
  "gray1.png|PNG:|-type Bilevel"
  "palette.png|PNG8:|-type Palette"
  "rgb.png|PNG24:|-type TrueColor"
  "rgba.png|PNG32:|-type TrueColorAlpha"
  "gray16.png|PNG48:|-colorspace Gray -depth 16"
  "interlaced.png|PNG24:|-interlace PNG")
foreach(variant IN LISTS picture_variants)
  string(REPLACE "|" ";" fields "${variant}")
  list(POP_FRONT fields file format)
  separate_arguments(fields UNIX_COMMAND "${fields}")
  set(seed ${fuzz_seed_root}/picture_fuzz/${file})
  add_custom_command(OUTPUT ${seed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${fuzz_seed_root}/picture_fuzz
    COMMAND ${FUZZ_CONVERT} ${picture} ${fields} ${format}${seed}
    DEPENDS ${picture}
    VERBATIM)
  list(APPEND seeds ${seed})
endforeach()
add_custom_target(picture_fuzz_seeds DEPENDS ${seeds})

# Media: tiny clips of each legacy picture and sound format, and a wave; the
# AVI reader takes the same clips.
set(seeds)
set(pictures "testsrc=size=16x16:rate=5:duration=0.6")
set(sound "sine=frequency=300:sample_rate=8000:duration=0.6")
set(media_variants
  "cinepak_pcm8.avi|-c:v cinepak -c:a pcm_u8"
  "msvideo1_ima.avi|-c:v msvideo1 -c:a adpcm_ima_wav"
  "msvideo1_msadpcm_stereo.avi|-c:v msvideo1 -c:a adpcm_ms -ac 2"
  "dib24_pcm16.avi|-c:v rawvideo -pix_fmt bgr24 -c:a pcm_s16le"
  "dib8_pcm16.avi|-c:v rawvideo -pix_fmt pal8 -c:a pcm_s16le"
  "mpeg4_silent.avi|-c:v mpeg4 -an"
  "sound.wav|-vn -c:a pcm_s16le")
foreach(variant IN LISTS media_variants)
  string(REPLACE "|" ";" fields "${variant}")
  list(POP_FRONT fields file)
  separate_arguments(fields UNIX_COMMAND "${fields}")
  foreach(target IN ITEMS media_fuzz avi_reader_fuzz)
    if(target STREQUAL "avi_reader_fuzz" AND file MATCHES "\\.wav$")
      continue()
    endif()
    set(seed ${fuzz_seed_root}/${target}/${file})
    add_custom_command(OUTPUT ${seed}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${fuzz_seed_root}/${target}
      COMMAND ${fuzz_ffmpeg} -f lavfi -i "${pictures}" -f lavfi -i "${sound}" ${fields} -fflags +bitexact ${seed}
      VERBATIM)
    list(APPEND seeds_${target} ${seed})
  endforeach()
endforeach()
add_custom_target(media_fuzz_seeds DEPENDS ${seeds_media_fuzz})
add_custom_target(avi_reader_fuzz_seeds DEPENDS ${seeds_avi_reader_fuzz})

# Picture decoders: the decoders' test clips, as the differential target's
# inputs (a format chunk and the first frames), written by the tool that
# writes the clips; FFmpeg's side of the target converts its pictures with the
# oracle test's own few lines.
add_executable(make_codec_fuzz_seeds ${CMAKE_SOURCE_DIR}/tests/codecs/make_codec_clips.cpp)
add_library(codec_fuzz_oracle STATIC ${CMAKE_SOURCE_DIR}/tests/codecs/ffmpeg_oracle.cpp)
target_link_libraries(codec_fuzz_oracle PUBLIC PkgConfig::FFMPEG)
add_custom_command(OUTPUT ${fuzz_seed_root}/video_codec_fuzz/.made
  COMMAND ${CMAKE_COMMAND} -E make_directory ${fuzz_seed_root}/video_codec_fuzz
  COMMAND make_codec_fuzz_seeds --fuzz-seeds ${fuzz_seed_root}/video_codec_fuzz
  COMMAND ${CMAKE_COMMAND} -E touch ${fuzz_seed_root}/video_codec_fuzz/.made
  DEPENDS make_codec_fuzz_seeds
  VERBATIM)
add_custom_target(video_codec_fuzz_seeds DEPENDS ${fuzz_seed_root}/video_codec_fuzz/.made)
