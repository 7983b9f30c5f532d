// A loopback RTSP server for the player's tests, its benchmark and the demo:
// a moving test picture encoded as H.264 or MJPEG, optionally behind basic
// authentication. Every client of a mount shares one encoder.
//
//   brennix_rtsptestserver [--port N] [--user NAME] [--codec h264|mjpeg]
//                          [--size WxH] [--fps N] [--mount /live]
//
// It listens on 127.0.0.1 only. --port 0 (the default) lets the system choose;
// once listening it prints "port N" on a line of its own. With --user the
// password is the first line of standard input (never an argument, which every
// user of the machine can read). Ends on SIGTERM or SIGINT. Exit codes: 1 bad
// arguments, 2 an encoder or payloader plug-in is missing, 3 cannot listen.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include <glib-unix.h>
#include <gst/gst.h>
#include <gst/rtsp-server/rtsp-server.h>

namespace {

struct Options
{
    std::string port = "0";
    std::string user;
    std::string codec = "h264";
    int width = 1280;
    int height = 720;
    int fps = 25;
    std::string mount = "/live";
};

bool parseSize(const char* text, int* width, int* height)
{
    return std::sscanf(text, "%dx%d", width, height) == 2 && *width >= 16 && *height >= 16 && *width <= 3840
        && *height <= 2160 && *width % 2 == 0 && *height % 2 == 0;
}

bool parse(int argc, char** argv, Options* options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc)
            return false;
        const char* value = argv[++i];
        if (name == "--port") {
            const long port = std::strtol(value, nullptr, 10);
            if (port < 0 || port > 65535)
                return false;
            options->port = std::to_string(port);
        } else if (name == "--user") {
            options->user = value;
        } else if (name == "--codec") {
            options->codec = value;
            if (options->codec != "h264" && options->codec != "mjpeg")
                return false;
        } else if (name == "--size") {
            if (!parseSize(value, &options->width, &options->height))
                return false;
        } else if (name == "--fps") {
            options->fps = std::atoi(value);
            if (options->fps < 1 || options->fps > 60)
                return false;
        } else if (name == "--mount") {
            options->mount = value;
            if (options->mount.empty() || options->mount[0] != '/')
                return false;
        } else {
            return false;
        }
    }
    return true;
}

bool havePlugins(const Options& options)
{
    const char* needed[] = {"videotestsrc",
                            options.codec == "h264" ? "x264enc" : "jpegenc",
                            options.codec == "h264" ? "rtph264pay" : "rtpjpegpay"};
    for (const char* element : needed) {
        GstElementFactory* factory = gst_element_factory_find(element);
        if (!factory) {
            std::fprintf(stderr, "missing GStreamer element %s\n", element);
            return false;
        }
        gst_object_unref(factory);
    }
    return true;
}

std::string launchLine(const Options& options)
{
    const std::string caps = "video/x-raw,format=I420,width=" + std::to_string(options.width)
        + ",height=" + std::to_string(options.height) + ",framerate=" + std::to_string(options.fps) + "/1";
    const std::string source = "videotestsrc is-live=true pattern=smpte horizontal-speed=4 ! " + caps + " ! ";
    if (options.codec == "h264") {
        // A key frame every second, so a client that joins the shared stream
        // shows a picture within a second.
        return "( " + source + "x264enc tune=zerolatency speed-preset=ultrafast key-int-max="
            + std::to_string(options.fps) + " ! rtph264pay name=pay0 pt=96 config-interval=1 )";
    }
    return "( " + source + "jpegenc quality=70 ! rtpjpegpay name=pay0 pt=26 )";
}

gboolean quit(gpointer loop)
{
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, &options)) {
        std::fprintf(stderr,
                     "usage: %s [--port N] [--user NAME] [--codec h264|mjpeg] [--size WxH] [--fps N] [--mount /path]\n"
                     "With --user the password is read from the first line of standard input.\n",
                     argv[0]);
        return 1;
    }
    std::string password;
    if (!options.user.empty()) {
        std::getline(std::cin, password);
        if (!password.empty() && password.back() == '\r')
            password.pop_back();
    }

    gst_init(nullptr, nullptr);
    if (!havePlugins(options))
        return 2;

    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    GstRTSPServer* server = gst_rtsp_server_new();
    gst_rtsp_server_set_address(server, "127.0.0.1");
    gst_rtsp_server_set_service(server, options.port.c_str());

    GstRTSPMediaFactory* factory = gst_rtsp_media_factory_new();
    gst_rtsp_media_factory_set_launch(factory, launchLine(options).c_str());
    gst_rtsp_media_factory_set_shared(factory, TRUE);

    if (!options.user.empty()) {
        GstRTSPAuth* auth = gst_rtsp_auth_new();
        GstRTSPToken* token = gst_rtsp_token_new(GST_RTSP_TOKEN_MEDIA_FACTORY_ROLE, G_TYPE_STRING, "viewer", nullptr);
        gchar* basic = gst_rtsp_auth_make_basic(options.user.c_str(), password.c_str());
        gst_rtsp_auth_add_basic(auth, basic, token);
        // Wipe the password copies before they go back to the allocator.
        std::memset(basic, 0, std::strlen(basic));
        g_free(basic);
        std::fill(password.begin(), password.end(), '\0');
        gst_rtsp_token_unref(token);
        gst_rtsp_media_factory_add_role(factory, "viewer", GST_RTSP_PERM_MEDIA_FACTORY_ACCESS, G_TYPE_BOOLEAN, TRUE,
                                        GST_RTSP_PERM_MEDIA_FACTORY_CONSTRUCT, G_TYPE_BOOLEAN, TRUE, nullptr);
        gst_rtsp_server_set_auth(server, auth);
        g_object_unref(auth);
    }

    GstRTSPMountPoints* mounts = gst_rtsp_server_get_mount_points(server);
    gst_rtsp_mount_points_add_factory(mounts, options.mount.c_str(), factory);
    g_object_unref(mounts);

    if (gst_rtsp_server_attach(server, nullptr) == 0) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%s\n", options.port.c_str());
        g_object_unref(server);
        g_main_loop_unref(loop);
        return 3;
    }
    std::printf("port %d\n", gst_rtsp_server_get_bound_port(server));
    std::fflush(stdout);

    g_unix_signal_add(SIGTERM, quit, loop);
    g_unix_signal_add(SIGINT, quit, loop);
    g_main_loop_run(loop);

    g_object_unref(server);
    g_main_loop_unref(loop);
    return 0;
}
