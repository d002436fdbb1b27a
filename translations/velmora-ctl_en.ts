<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>VelmoraCtl</name>
    <message>
        <source>缺少命令</source>
        <translation>missing command</translation>
    </message>
    <message>
        <source>--video 和 --audio 只用于 route</source>
        <translation>--video and --audio are for route only</translation>
    </message>
    <message>
        <source>--video 和 --audio 只能选一个</source>
        <translation>choose either --video or --audio</translation>
    </message>
    <message>
        <source>%1 的参数不能为空或含空格</source>
        <translation>the arguments of %1 cannot be empty or hold spaces</translation>
    </message>
    <message>
        <source>用法: route 输入 输出 [--video|--audio]</source>
        <translation>usage: route INPUT OUTPUT [--video|--audio]</translation>
    </message>
    <message>
        <source>用法: all 输入</source>
        <translation>usage: all INPUT</translation>
    </message>
    <message>
        <source>用法: names in|out</source>
        <translation>usage: names in|out</translation>
    </message>
    <message>
        <source>用法: scene 名称</source>
        <translation>usage: scene NAME</translation>
    </message>
    <message>
        <source>%1 不带参数</source>
        <translation>%1 takes no arguments</translation>
    </message>
    <message>
        <source>未知命令: %1</source>
        <translation>unknown command: %1</translation>
    </message>
    <message>
        <source>意外的回答: </source>
        <translation>unexpected answer: </translation>
    </message>
    <message>
        <source>面板所在的地址(默认 127.0.0.1)。</source>
        <translation>Address of the panel (default 127.0.0.1).</translation>
    </message>
    <message>
        <source>远程控制端口(默认 9870)。</source>
        <translation>Remote-control port (default 9870).</translation>
    </message>
    <message>
        <source>令牌;也可放在环境变量 VELMORA_CONTROL_TOKEN 中。</source>
        <translation>Token; may also be given in the environment variable VELMORA_CONTROL_TOKEN.</translation>
    </message>
    <message>
        <source>等待回答的秒数(0.1 到 86400;默认 10;scene 默认不限;0 为不限)。</source>
        <translation>Seconds to wait for the answer (0.1 to 86400; default 10; scene: no limit by default; 0: no limit).</translation>
    </message>
    <message>
        <source>route 只切视频。</source>
        <translation>route switches video only.</translation>
    </message>
    <message>
        <source>route 只切音频。</source>
        <translation>route switches audio only.</translation>
    </message>
    <message>
        <source>帮助和消息的语言:zh(中文)或 en(English)。</source>
        <translation>Language of the help and messages: zh (Chinese) or en (English).</translation>
    </message>
    <message>
        <source>命令及其参数。</source>
        <translation>Command and its arguments.</translation>
    </message>
    <message>
        <source>参数中不能有换行或控制字符</source>
        <translation>arguments cannot hold line breaks or control characters</translation>
    </message>
    <message>
        <source>端口应为 1 到 65535</source>
        <translation>the port must be 1 to 65535</translation>
    </message>
    <message>
        <source>--timeout 应为 0(不限)或 %1 到 %2 之间的秒数</source>
        <translation>--timeout must be 0 (no limit) or seconds from %1 to %2</translation>
    </message>
    <message>
        <source>VELMORA_CONTROL_TOKEN 中不能有换行或控制字符</source>
        <translation>VELMORA_CONTROL_TOKEN cannot hold line breaks or control characters</translation>
    </message>
    <message>
        <source>无法连接 %1:%2</source>
        <translation>cannot connect to %1: %2</translation>
    </message>
    <message>
        <source>与 %1 的连接中断</source>
        <translation>connection to %1 broken</translation>
    </message>
    <message>
        <source>没有收到 %1 的回答</source>
        <translation>no answer from %1</translation>
    </message>
    <message>
        <source>用法: %1 输出</source>
        <translation>usage: %1 OUTPUT</translation>
    </message>
    <message>
        <source>向运行中的矩阵控制面板发送一个远程控制请求。
命令: route 输入 输出 [--video|--audio], all 输入, query, id, names in|out, state, scene 名称,
      routes, lock 输出, unlock 输出, watch(逐行打印路由变化,直到中断)
退出码: 0 成功, 1 面板回答 ERR 或其他非 OK 的内容, 2 无法连接, 3 命令行有误(什么也不发送)</source>
        <translation>Sends one remote-control request to a running matrix control panel.
Commands: route INPUT OUTPUT [--video|--audio], all INPUT, query, id, names in|out, state, scene NAME,
          routes, lock OUTPUT, unlock OUTPUT, watch (prints each routing change as a line until interrupted)
Exit status: 0 success, 1 the panel answered ERR or anything but OK, 2 no connection, 3 bad command line (nothing sent)</translation>
    </message>
    <message>
        <source>回答过长</source>
        <translation>answer too long</translation>
    </message>
</context>
</TS>
